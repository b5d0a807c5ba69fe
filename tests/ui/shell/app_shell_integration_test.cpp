#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/fake_platform/fake_platform.h"
#include "support/fake_sound_player.h"
#include "support/run_task.h"
#include "support/start_page.h"
#include "support/test_bed.h"
#include "support/test_shell.h"
#include "ui/app/navigator.h"
#include "ui/app/start_page.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/settings/printers_page.h"
#include "ui/pages/start/welcome_page.h"
#include "ui/pages/status/configuration_state_page.h"
#include "ui/pages/status/session_error_page.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

const QString kEnvelopePath = QStringLiteral("/api/42/envelope/");
const QString kPanelId = QStringLiteral("panel-1");

// A paired terminal that only checks visitors in, by the keyboard-wedge scanner, at resource 12; with
// `allow_interaction` false it only scans.
QJsonObject checkInTerminal(bool interaction = true) {
  return {{"show_start_screen", false},
          {"allow_booking", false},
          {"allow_check_in", true},
          {"allow_check_out", false},
          {"allow_interaction", interaction},
          {"scanner_type", "hid"},
          {"widgets", QJsonArray{QJsonObject{{"id", "w2"}, {"resourceId", "12"}}}}};
}

QStringList replacedNames(const QSignalSpy& navigations) {
  QStringList names;
  for (const QList<QVariant>& navigation : navigations) {
    if (navigation.at(0).toString() == QLatin1String("replace")) {
      names << navigation.at(1).toString();
    }
  }
  return names;
}

} // namespace

// The shell with the real holders against the fake platform over TLS and the real secure storage:
// what the terminal shows from a fresh installation on.
class AppShellIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestShell> app_;

  QString environment() const {
    return bed_.liveEnvironment() +
           QStringLiteral("CRASH_REPORT_DSN=https://0123456789abcdef0123456789abcdef@%1/42\n")
               .arg(bed_.server().authority());
  }

  // The start page the shell must show for what the holders hold now.
  QString startPageNow() const { return startPageFor(app_->context()); }

  // Started on a fresh store that the platform registers, paired, with the attributes; `navigations`
  // records every move of the navigator from the first page on.
  void startPaired(const QJsonObject& attributes, std::unique_ptr<QSignalSpy>& navigations) {
    bed_.platform().registersWithOrganization = true;
    bed_.platform().registrationAttributes = attributes;
    app_->context().setSoundPlayer(std::make_unique<FakeSoundPlayer>());
    navigations = std::make_unique<QSignalSpy>(&app_->shell().navigator(), &Navigator::navigated);
    app_->shell().start();
  }

  bool sessionHasOrganization() const {
    const std::optional<DisplayPanel>& panel = app_->context().session()->state().displayPanel;
    return panel && panel->organization;
  }

  // Started on a fresh store, so the platform registers a panel without organization.
  void startShell() {
    QVERIFY(app_->shell().isSplashShown());
    QCOMPARE(app_->shell().navigator().topName(), AppShell::kFirstRouteName);
    app_->shell().start();
    QTRY_COMPARE(app_->shell().navigator().topName(), PairingPage::routeName());
    QTRY_VERIFY(!app_->shell().isSplashShown());
    QCOMPARE(app_->shell().navigator().depth(), 1);
    // The tiles' resources are in: from here on only the platform's changes move the terminal.
    QTRY_VERIFY(app_->context().resourceDetails()->state().resources.has_value());
    QCoreApplication::processEvents();
    QCOMPARE(app_->shell().navigator().topName(), PairingPage::routeName());
    // The platform's events reach the terminal from here on.
    QTRY_COMPARE(bed_.server().liveUpdates().subscriberCount(FakePlatform::channelOf(kPanelId)), 1);
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    bed_.platform().registersWithOrganization = false;
    bed_.server().setAnswer("POST", kEnvelopePath,
                            FakeAnswer::json(QJsonObject{{QStringLiteral("id"), QStringLiteral("1")}}));
    // The no-internet page's health check waits long enough for the events a test sends, and short
    // enough for the closed session to end soon after the test.
    TimerDurations durations;
    durations.healthCheckInterval = std::chrono::seconds(5);
    app_ = std::make_unique<TestShell>(environment(), nullptr, durations);
  }

  void cleanup() {
    app_.reset();
    bed_.server().liveUpdates().dropConnections();
  }

  void theAttachedOrganizationReplacesThePairingPageWithTheStartPage() {
    startShell();

    QVERIFY(bed_.platform().attachOrganization(kPanelId));
    QTRY_VERIFY(sessionHasOrganization());
    QTRY_COMPARE(app_->shell().navigator().topName(), startPageNow());
    QVERIFY(app_->shell().navigator().topName() != PairingPage::routeName());
    QCOMPARE(app_->shell().navigator().depth(), 1);

    // The way there is in the breadcrumbs of the next report.
    app_->context().crashReporter().report(std::make_exception_ptr(std::runtime_error("after pairing")));
    QTRY_COMPARE(bed_.server().requestsTo("POST", kEnvelopePath).size(), 1);
    const QByteArray report = bed_.server().requestsTo("POST", kEnvelopePath).first().body;
    QVERIFY(report.contains("\"navigation\""));
    QVERIFY(report.contains("replace PairingPage"));
    QVERIFY(report.contains("replace " + startPageNow().toUtf8()));
  }

  void panelChangesMoveTheTerminalOnlyWhenTheStartPageMayChange_data() {
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<QString>("expectedTop");
    QTest::newRow("closed") << QJsonObject{{"closed", true}}
                            << ConfigurationStatePage::routeName(ConfigurationState::outOfOrder);
    QTest::newRow("check-out off") << QJsonObject{{"allow_check_out", false}} << WelcomePage::routeName();
    QTest::newRow("colour alone") << QJsonObject{{"accent_color", "#00FF00"}} << PrintersPage::routeName();
    QTest::newRow("brightness alone")
        << QJsonObject{{"inactive_brightness", 40}} << PrintersPage::routeName();
  }

  void panelChangesMoveTheTerminalOnlyWhenTheStartPageMayChange() {
    QFETCH(QJsonObject, changes);
    QFETCH(QString, expectedTop);
    startShell();
    QVERIFY(bed_.platform().attachOrganization(kPanelId));
    QTRY_VERIFY(sessionHasOrganization());
    QTRY_COMPARE(app_->shell().navigator().topName(), startPageNow());
    // A page no start page is: only a move of the shell takes it away.
    app_->shell().navigator().replaceTop(PrintersPage::route(app_->context()));

    // Each change carries a new name, so that the test sees when the session has it.
    changes.insert("name", QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(bed_.platform().updatePanel(kPanelId, changes));
    QTRY_VERIFY(app_->context().session()->state().status == StateStatus::success &&
                app_->context().session()->state().displayPanel->name ==
                    QString::fromLatin1(QTest::currentDataTag()));
    QCoreApplication::processEvents();
    QCOMPARE(app_->shell().navigator().topName(), expectedTop);
    QCOMPARE(app_->shell().navigator().depth(), 1);
  }

  void theStartPageWaitsForTheFirstResources() {
    std::unique_ptr<QSignalSpy> navigations;
    startPaired(checkInTerminal(false), navigations);
    Navigator& navigator = app_->shell().navigator();
    QTRY_COMPARE(navigator.topName(), CheckInPage::routeName());
    QVERIFY(app_->context().resourceDetails()->state().resources.has_value());
    // Decided once, on the loaded resources: no "no resource connected" on the way.
    QCOMPARE(replacedNames(*navigations), QStringList{CheckInPage::routeName()});
    QCOMPARE(navigator.depth(), 1);
  }

  void aFailedFirstResourcesLoadStillDecidesTheStartPage() {
    bed_.server().enqueue("GET", QStringLiteral("/api/v1/resources"), FakeAnswer::errors(400, QJsonArray{}));
    std::unique_ptr<QSignalSpy> navigations;
    startPaired(checkInTerminal(false), navigations);
    // A scan-only terminal without resources has none to scan for.
    QTRY_VERIFY(replacedNames(*navigations)
                    .contains(ConfigurationStatePage::routeName(ConfigurationState::noResources)));
    QCOMPARE(replacedNames(*navigations).first(),
             ConfigurationStatePage::routeName(ConfigurationState::noResources));
  }

  void aLiveSwitchToCheckOutReplacesTheCheckInPage() {
    std::unique_ptr<QSignalSpy> navigations;
    startPaired(checkInTerminal(), navigations);
    Navigator& navigator = app_->shell().navigator();
    QTRY_VERIFY(navigator.shows(navigator.topPage(), CheckInPage::route(app_->context(), Resource{}, true)));
    const QPointer<QWidget> checkingIn = navigator.topPage();

    QVERIFY(bed_.platform().updatePanel(kPanelId, {{"allow_check_in", false}, {"allow_check_out", true}}));
    // The same name, the other mode: a new page, which checks visitors out.
    QTRY_VERIFY(navigator.shows(navigator.topPage(), CheckInPage::route(app_->context(), Resource{}, false)));
    QVERIFY(navigator.topPage() != checkingIn);
    QTRY_VERIFY(checkingIn.isNull());
    QCOMPARE(navigator.depth(), 1);
  }

  void aNoInternetErrorOnTopOpensItsPageUntilTheSessionSucceedsAgain() {
    startShell();
    Navigator& navigator = app_->shell().navigator();

    const QList<ErrorModel> errors{ErrorModel::local(ErrorType::noInternet)};
    handleErrorsRoute(app_->context(), navigator.top(), errors);
    QCOMPARE(navigator.topName(), SessionErrorPage::routeName(SessionErrorKind::noInternet));
    QCOMPARE(navigator.depth(), 1);

    // Unchanged panel, yet the error page gives way to the start page.
    bed_.platform().pushUpdated(kPanelId);
    QTRY_COMPARE(navigator.topName(), PairingPage::routeName());
    QCOMPARE(navigator.depth(), 1);
  }
};

QTEST_MAIN(AppShellIntegrationTest)
#include "app_shell_integration_test.moc"
