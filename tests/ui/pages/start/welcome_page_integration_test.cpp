#include "ui/pages/start/welcome_page.h"

#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/fixture_panel.h"
#include "support/notification_counter.h"
#include "support/run_task.h"
#include "support/shown_window.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/error_snack_bar.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/text/main_page_welcome_title.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/settings/settings_code_input_page.h"
#include "ui/pages/status/configuration_state_page.h"
#include "ui/pages/status/session_error_page.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kResources = u"/api/v1/resources"_s;

// A check-in terminal with a start screen and tiles for the fixture's resources "12" and "42".
DisplayPanel welcomePanel() {
  DisplayPanel panel = fixturePanel();
  panel.allowCheckIn = true;
  panel.allowCheckout = false;
  panel.allowBooking = false;
  panel.allowInteraction = true;
  panel.showStartScreen = true;
  panel.widgets = tilesFor12And42();
  panel.secondaryWidgets = {};
  return panel;
}

// The same panel whose tiles offer a service no resource has: nothing to do for visitors, though
// as many resources are loaded as before, so the shell would not move.
DisplayPanel withoutServices(DisplayPanel panel) {
  for (DisplayItem& tile : panel.widgets) {
    tile.serviceIds = QStringList{u"none"_s};
  }
  return panel;
}

} // namespace

Q_DECLARE_METATYPE(RouteKind)

// The welcome page as the first route of a window with the real session and resource holders
// against the fake platform over TLS; no shell routes here, so what moves is the page's own doing.
class WelcomePageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestApp> app_;

  SessionController& session() { return *app_->context().session(); }
  Navigator& navigator() { return app_->navigator(); }

  QStringList stack() {
    QStringList names;
    for (QWidget* route : navigator().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!navigator().nameOf(route).isEmpty()) {
        names.append(navigator().nameOf(route));
      }
    }
    return names;
  }

  WelcomePage* open(bool loadResources = true) {
    session().updateDisplay(welcomePanel());
    if (loadResources &&
        !runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s, u"42"_s}))) {
      qFatal("the resources did not load");
    }
    auto* page = static_cast<WelcomePage*>(navigator().push(WelcomePage::route(app_->context())));
    showExposed(app_->window(), {1280, 800});
    QCoreApplication::processEvents();
    return page;
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    app_ = std::make_unique<TestApp>(bed_.environment());
  }

  void cleanup() { app_.reset(); }

  void turningTheStartScreenOffReplacesThePage() {
    open();
    DisplayPanel panel = welcomePanel();
    panel.showStartScreen = false;
    session().updateDisplay(panel);
    QTRY_COMPARE(stack(), QStringList{CheckInPage::routeName()});
  }

  // A change the shell leaves alone makes another start page while something covers the welcome
  // page: it stays, and once on top again it gives way, replacing only itself.
  void aCoveredPageMovesOnlyOnceOnTopAgain_data() {
    QTest::addColumn<RouteKind>("cover");
    QTest::newRow("a page") << RouteKind::page;
    QTest::newRow("an overlay") << RouteKind::overlay;
  }

  void aCoveredPageMovesOnlyOnceOnTopAgain() {
    QFETCH(RouteKind, cover);
    open();
    navigator().push(new QLabel(u"cover"_s), u"Cover"_s, cover);

    session().updateDisplay(withoutServices(welcomePanel()));
    QTRY_VERIFY(session().state().displayPanel->widgets.first().serviceIds.has_value());
    // The page hears the change on the next turns of the event loop.
    QTest::qWait(200);
    QCOMPARE(stack(), (QStringList{WelcomePage::routeName(), u"Cover"_s}));

    navigator().pop();
    QTRY_COMPARE(stack(), QStringList{ConfigurationStatePage::routeName(ConfigurationState::noResources)});
  }

  void beforeTheFirstResourcesNothingMoves() {
    open(false);
    DisplayPanel panel = welcomePanel();
    panel.showStartScreen = false;
    session().updateDisplay(panel);
    // Time for the update to reach the page.
    QTest::qWait(200);
    QCOMPARE(stack(), QStringList{WelcomePage::routeName()});

    QVERIFY(runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s, u"42"_s})));
    QTRY_COMPARE(stack(), QStringList{CheckInPage::routeName()});
  }

  void aFailureOfNoRoutingKindIsANotificationPerError() {
    WelcomePage* page = open();
    NotificationCounter counter(app_->window());
    const QJsonArray errors{QJsonObject{{u"status"_s, u"422"_s}, {u"title"_s, u"First"_s}},
                            QJsonObject{{u"status"_s, u"422"_s}, {u"title"_s, u"Second"_s}}};
    bed_.server().enqueue("GET", kResources, FakeAnswer::errors(422, errors));
    runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s, u"42"_s}));
    QCOMPARE(app_->context().resourceDetails()->state().status, StateStatus::failure);
    QTRY_COMPARE(counter.count(), 2);
    QCOMPARE(navigator().top(), page);
  }

  void noInternetOpensItsPage() {
    open();
    for (int attempt = 0; attempt < 4; ++attempt) {
      bed_.server().enqueue("GET", kResources, FakeAnswer::drop());
    }
    runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s, u"42"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(),
                              SessionErrorPage::routeName(SessionErrorKind::noInternet), 10000);
    QCOMPARE(navigator().depth(), 1);
  }

  void theFooterNamesTheOrganization() {
    WelcomePage* page = open();
    QCOMPARE(page->organization()->text(), u"Acme Offices"_s);
    QCOMPARE(page->poweredBy()->text(), L10n().poweredByTorvi());
    DisplayPanel panel = welcomePanel();
    panel.organization->name = QString();
    session().updateDisplay(panel);
    QTRY_COMPARE(page->organization()->text(), QString());
    QCOMPARE(page->organization()->textFormat(), Qt::PlainText);
  }

  // A finger on the screen is a tap as well.
  void aTouchAnywhereLeadsOn() {
    WelcomePage* page = open();
    QPointingDevice* finger = QTest::createTouchDevice();
    const QPoint centre = page->mapTo(page->window(), page->rect().center());
    QTest::touchEvent(page->window(), finger).press(0, centre);
    QTest::touchEvent(page->window(), finger).release(0, centre);
    QTRY_COMPARE(stack(), (QStringList{WelcomePage::routeName(), CheckInPage::routeName()}));
  }

  // A tap anywhere leads on; the top bar's buttons keep their taps.
  void aTapOnTheBarsButtonIsTheButtonsOwn() {
    WelcomePage* page = open();
    QTest::mouseClick(page->appBar()->settingsButton(), Qt::LeftButton);
    QCOMPARE(stack(), (QStringList{WelcomePage::routeName(), SettingsCodeInputPage::routeName()}));
    navigator().pop();
    QTest::mouseClick(page->title(), Qt::LeftButton);
    QCOMPARE(stack(), (QStringList{WelcomePage::routeName(), CheckInPage::routeName()}));
  }
};

QTEST_MAIN(WelcomePageIntegrationTest)
#include "welcome_page_integration_test.moc"
