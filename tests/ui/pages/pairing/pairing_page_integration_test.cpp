#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/pull_gesture.h"
#include "support/qr_reading.h"
#include "support/run_task.h"
#include "support/start_page.h"
#include "support/test_bed.h"
#include "support/test_shell.h"
#include "ui/app/navigator.h"
#include "ui/app/start_page.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/layout/refreshable_area.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/modals/language_selection_overlay.h"
#include "ui/pages/pairing/pairing_code_widget.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/pairing/pairing_page_instruction.h"
#include "ui/pages/pairing/pairing_step_number.h"
#include "ui/pages/settings/settings_code_input_page.h"
#include "ui/pages/status/session_error_page.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

using namespace std::chrono_literals;

const QString kPanelId = QStringLiteral("panel-1");
const QString kPanelPath = QStringLiteral("/api/v1/display-panels/panel-1");
const QString kRegistrationPath = QStringLiteral("/api/v1/display-panels");
// A GET that finds no server is tried four times over nine seconds before the session gives up.
constexpr int kFailedLoadTimeout = 20000;

} // namespace

// The pairing page in the shell, with the real holders against the fake platform over TLS and the
// real secure storage, from a fresh installation on.
class PairingPageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestShell> app_;
  int successes_ = 0;

  Navigator& navigator() const { return app_->shell().navigator(); }

  QString startPageNow() const { return startPageFor(app_->context()); }

  bool sessionHasOrganization() const {
    const std::optional<DisplayPanel>& panel = app_->context().session()->state().displayPanel;
    return panel && panel->organization;
  }

  QString qrTextFor(const QString& code) const {
    return QStringLiteral("app.") + bed_.server().authority() + QStringLiteral("/displays/panels?code=") +
           code;
  }

  // The shell on a fresh store: the platform registers a panel without organization, and the
  // pairing page shows it with its channel followed.
  PairingPage* startShell() {
    app_->shell().start();
    [this] { QTRY_COMPARE(navigator().topName(), PairingPage::routeName()); }();
    [this] {
      QTRY_COMPARE(bed_.server().liveUpdates().subscriberCount(FakePlatform::channelOf(kPanelId)), 1);
    }();
    [this] { QTRY_VERIFY(!app_->shell().isSplashShown()); }();
    QObject::connect(app_->context().session().get(), &SessionController::stateChanged, this,
                     [this](const SessionState&, const SessionState& current) {
                       successes_ += current.status == StateStatus::success ? 1 : 0;
                     });
    return qobject_cast<PairingPage*>(navigator().top());
  }

  // Has the platform send the panel again and waits until the session has taken it.
  void reloadOverLiveChannel() {
    const int before = successes_;
    bed_.platform().pushUpdated(kPanelId);
    QTRY_VERIFY(successes_ > before);
    QCoreApplication::processEvents();
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    bed_.platform().registersWithOrganization = false;
    bed_.platform().pairingCode = QStringLiteral("482913");
    app_ = std::make_unique<TestShell>(bed_.liveEnvironment());
    successes_ = 0;
  }

  void cleanup() {
    app_.reset();
    bed_.server().liveUpdates().dropConnections();
  }

  void aFreshTerminalShowsItsCodeUntilAnOrganizationIsAttached() {
    PairingPage* page = startShell();
    QVERIFY(page);
    QCOMPARE(page->codeWidget()->codeText(), QStringLiteral("482 913"));
    QCOMPARE(page->codeWidget()->qrText(), qrTextFor(QStringLiteral("482913")));
    QCOMPARE(decodedQrText(*page->codeWidget()), qrTextFor(QStringLiteral("482913")));
    const QList<PairingStepNumber*>& steps = page->instruction()->steps();
    QCOMPARE(steps.size(), 3);
    QCOMPARE(steps.at(0)->text(), QStringLiteral("Open app.%1/displays ").arg(bed_.server().authority()));

    QVERIFY(bed_.platform().attachOrganization(kPanelId));
    QTRY_VERIFY(sessionHasOrganization());
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QVERIFY(!navigator().contains(PairingPage::routeName()));
    QCOMPARE(navigator().depth(), 1);
  }

  void aPullReloadsThePanel() {
    PairingPage* page = startShell();
    QVERIFY(page);
    bed_.server().clearRequests();
    pullDown(page->refreshableArea()->viewport(), 300);
    QTRY_COMPARE(bed_.server().requestsTo("GET", kPanelPath).size(), 1);
    QTRY_VERIFY(!page->refreshableArea()->isRefreshing());
    QCOMPARE(navigator().top(), page);
  }

  void aFailedLoadOpensItsErrorPageUntilTheServerAnswersAgain_data() {
    QTest::addColumn<FakeAnswer>("failure");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("errorPage");
    const auto error = [](int status) {
      return FakeAnswer::errors(status,
                                {QJsonObject{{"status", QString::number(status)}, {"title", "Refused"}}});
    };
    // A GET is tried again after a dropped connection or a server fault, three times.
    QTest::newRow("server down") << FakeAnswer::drop() << 4
                                 << SessionErrorPage::routeName(SessionErrorKind::noInternet);
    QTest::newRow("token refused") << error(401) << 1
                                   << SessionErrorPage::routeName(SessionErrorKind::reauthenticate);
    QTest::newRow("server fault") << error(500) << 4
                                  << SessionErrorPage::routeName(SessionErrorKind::generalError);
  }
  void aFailedLoadOpensItsErrorPageUntilTheServerAnswersAgain() {
    QFETCH(FakeAnswer, failure);
    QFETCH(int, attempts);
    QFETCH(QString, errorPage);
    QVERIFY(startShell());
    for (int attempt = 0; attempt < attempts; ++attempt) {
      bed_.server().enqueue("GET", kPanelPath, failure);
    }
    bed_.platform().pushUpdated(kPanelId);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), errorPage, kFailedLoadTimeout);
    QCOMPARE(navigator().depth(), 1);

    // The platform answers again: its next event brings the start page, with nobody touching.
    QVERIFY(bed_.platform().attachOrganization(kPanelId));
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QVERIFY(navigator().topName() != errorPage);
    QCOMPARE(navigator().depth(), 1);
  }

  void anOverlayOfThePairingPageClosesWhenTheShellReplacesIt() {
    QVERIFY(startShell());
    navigator().push(new QWidget, LanguageSelectionOverlay::routeName(), RouteKind::overlay);
    QVERIFY(bed_.platform().attachOrganization(kPanelId));
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QVERIFY(!navigator().contains(PairingPage::routeName()));
    QCOMPARE(navigator().depth(), 1);
  }

  void aCoveredPageStaysUntilItIsOnTopAgain() {
    QVERIFY(startShell());
    navigator().push(new QWidget, SettingsCodeInputPage::routeName());
    QVERIFY(bed_.platform().attachOrganization(kPanelId));
    QTRY_VERIFY(sessionHasOrganization());
    // The shell replaces the page on top; the pairing page below keeps its place.
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QVERIFY(navigator().contains(PairingPage::routeName()));

    // More news of the paired panel: the covered page touches nothing above it.
    navigator().push(new QWidget, LanguageSelectionOverlay::routeName(), RouteKind::overlay);
    reloadOverLiveChannel();
    QCOMPARE(navigator().topName(), LanguageSelectionOverlay::routeName());
    QCOMPARE(navigator().depth(), 3);

    // On top again, it makes way for the start page.
    navigator().popToFirst();
    QCOMPARE(navigator().topName(), startPageNow());
    QVERIFY(!navigator().contains(PairingPage::routeName()));
    QCOMPARE(navigator().depth(), 1);
  }

  void regenerateRegistersOnceForPressesWhileTheResetRuns() {
    PairingPage* page = startShell();
    QVERIFY(page);
    bed_.server().clearRequests();
    bed_.platform().pairingCode = QStringLiteral("735102");
    ExtendedButton* regenerate = page->codeWidget()->regenerateButton();
    // Each press goes through the button's own click handling, at once, so the later ones fall
    // inside the running reset.
    regenerate->click();
    QVERIFY(regenerate->isLoading());
    regenerate->click();
    regenerate->click();
    QTRY_VERIFY(!regenerate->isLoading());
    QTRY_COMPARE(page->codeWidget()->codeText(), QStringLiteral("735 102"));
    QCOMPARE(bed_.server().requestsTo("POST", kRegistrationPath).size(), 1);
    QCOMPARE(decodedQrText(*page->codeWidget()), qrTextFor(QStringLiteral("735102")));
    // Still not attached: the same page shows the new code.
    QCOMPARE(navigator().top(), page);

    regenerate->click();
    QTRY_COMPARE(bed_.server().requestsTo("POST", kRegistrationPath).size(), 2);
    QTRY_VERIFY(!regenerate->isLoading());
  }

  void thePageTakesTheSessionLanguageOnceThenKeepsItsOwn() {
    PairingPage* page = startShell();
    QVERIFY(page);
    // The page the shell put up came after the first load's state: it speaks English until the
    // session's next one, which has the panel's language (formal German).
    QCOMPARE(page->pageLocale()->locale(), Locale(u"en"));
    reloadOverLiveChannel();
    const Locale panelLanguage = app_->context().session()->state().locale;
    QCOMPARE(panelLanguage.languageCode(), QStringLiteral("de"));
    QCOMPARE(page->pageLocale()->locale(), panelLanguage);
    const QString step = page->instruction()->steps().at(1)->text();
    QCOMPARE(step, resolveL10n(panelLanguage).selectDisplayOrCreate());
    QVERIFY(step != resolveL10n(Locale(u"en")).selectDisplayOrCreate());

    // The operator's choice in the top bar; the session's language does not follow it, and the
    // session's next states do not undo it.
    page->pageLocale()->setLocale(Locale(u"fr"));
    QCOMPARE(page->instruction()->steps().at(1)->text(), resolveL10n(Locale(u"fr")).selectDisplayOrCreate());
    QCOMPARE(app_->context().session()->state().locale, panelLanguage);
    runTask(app_->context().session()->updateLanguage(Locale(u"it")));
    reloadOverLiveChannel();
    QCOMPARE(page->pageLocale()->locale(), Locale(u"fr"));
  }
};

QTEST_MAIN(PairingPageIntegrationTest)
#include "pairing_page_integration_test.moc"
