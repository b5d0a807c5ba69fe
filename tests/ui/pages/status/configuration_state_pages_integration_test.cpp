/*
 * Checks when a status page gives way to another page and when it stays put. A test opens one
 * through openOn, which builds the app, loads session and resources and pushes the page over a
 * plain first page; navigator() and session() dereference app_, so they work only after that. From
 * then on a test edits the fake platform's panel and reloads the session, then watches the
 * navigator's top name and depth. Nothing calls the page directly: the published session state is
 * what moves it.
 */
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/quick_http_settings.h"
#include "support/run_task.h"
#include "support/start_page.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/app/start_page.h"
#include "ui/pages/settings/printers_page.h"
#include "ui/pages/status/configuration_state_page.h"
#include "ui/pages/status/session_error_page.h"
#include "ui/pages/status/status_page_frame.h"

#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kPanelId = QStringLiteral("panel-1");
const QString kPanelPath = QStringLiteral("/api/v1/display-panels/panel-1");

// Panel attributes, as the server names them, that make each page the start page.
QJsonObject configurationFor(const QString& page) {
  // An if-chain on the route name; a name that matches neither case falls through to the widget
  // set at the end, so a new page needs its own branch.
  if (page == ConfigurationStatePage::routeName(ConfigurationState::outOfOrder)) {
    return {{"closed", true}};
  }
  if (page == ConfigurationStatePage::routeName(ConfigurationState::outOfService)) {
    return {{"allow_booking", false}, {"allow_check_in", false}, {"allow_check_out", false}};
  }
  // The tile w3 carries no resourceId, unlike w2 in kServing, which points at resource 12.
  return {{"widgets", QJsonArray{QJsonObject{{"id", "w3"}}}}};
}

// What serves visitors again.
const QJsonObject kServing{{"closed", false},
                           {"allow_booking", true},
                           {"allow_check_in", true},
                           {"allow_check_out", true},
                           {"widgets", QJsonArray{QJsonObject{{"id", "w2"}, {"resourceId", "12"}}}}};

} // namespace

// Lets the test tables carry the enum as a column value; the macro has to stand outside the
// anonymous namespace.
Q_DECLARE_METATYPE(ConfigurationState)

// The configuration-state pages on their own, with the real holders against the fake platform over
// TLS: each page looks again which start page applies when the holders publish, without the shell.
class ConfigurationStatePagesIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  // Declared after bed_, so it is destroyed first and the app never outlives the platform it talks
  // to.
  std::unique_ptr<TestApp> app_;

  Navigator& navigator() { return app_->navigator(); }
  std::shared_ptr<SessionController> session() { return app_->context().session(); }

  // The platform configured as `attributes`, loaded with its resources, and the page on top of a
  // first page.
  ConfigurationStatePage* openOn(const QJsonObject& attributes, ConfigurationState state) {
    // The no-internet page's health check passes soon, so that the session closes soon after the test.
    TimerDurations durations;
    durations.healthCheckInterval = 20ms;
    // The durations and retry settings go in through the constructor, so they must be set before
    // this line.
    app_ = std::make_unique<TestApp>(bed_.environment(), nullptr, durations, quickRetrySettings());
    runTask(session()->initialize());
    // Session, panel and resources are loaded before the page is pushed, so the page starts from
    // the configured state and not from one still arriving.
    changeAndReload(attributes);
    runTask(app_->context().resourceDetails()->fetchResourceDetails({QStringLiteral("12")}));
    navigator().push(new QWidget, QStringLiteral("/"));
    navigator().push(ConfigurationStatePage::route(app_->context(), state));
    app_->window().show();
    // Null when another page is on top, which is why the tests verify the result before using it.
    return qobject_cast<ConfigurationStatePage*>(navigator().top());
  }

  // Attributes changed at the platform, read by the next load.
  void changeAndReload(const QJsonObject& attributes) {
    // Insert overwrites the named keys and leaves the others, so changes add up within a test. An
    // empty object changes nothing and only causes a reload.
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
      bed_.platform().panel->insert(it.key(), it.value());
    }
    runTask(session()->initDisplayPanel());
  }

  // Worked out afresh on each call; inside QTRY_COMPARE the expected page therefore follows the
  // state while it is still changing.
  QString startPageNow() { return startPageFor(app_->context()); }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() { QVERIFY(bed_.reset()); }

  // Runs after a failed test too, so the app is gone before init resets the platform.
  void cleanup() { app_.reset(); }

  void theClosedPanelShowsItsMessageUntilItOpensAgain() {
    ConfigurationStatePage* page = openOn({{"closed", true}}, ConfigurationState::outOfOrder);
    QVERIFY(page);
    QCOMPARE(navigator().topName(), ConfigurationStatePage::routeName(ConfigurationState::outOfOrder));
    QCOMPARE(page->frame()->title()->text(), QStringLiteral("Out of order"));
    // The session speaks formal German, for which the panel has no message: its first one shows.
    QCOMPARE(page->frame()->secondText()->text(), QStringLiteral("We are closed"));
    // isHidden asks whether the label itself was hidden, so the answer does not depend on the
    // window being on screen yet.
    QVERIFY(!page->frame()->secondText()->isHidden());
    QCOMPARE(page->frame()->organization()->text(), QStringLiteral("Acme Offices"));

    // The whole message object is replaced, leaving "de" as its only entry.
    changeAndReload({{"closed_message_i18n", QJsonObject{{"de", "Heute geschlossen"}}}});
    QTRY_COMPARE(page->frame()->secondText()->text(), QStringLiteral("Heute geschlossen"));
    QCOMPARE(navigator().topName(), ConfigurationStatePage::routeName(ConfigurationState::outOfOrder));

    changeAndReload({{"closed", false}});
    QTRY_COMPARE(navigator().topName(), startPageNow());
    // The comparison above would also hold if the panel were still closed, since the start page
    // would then be this very page; this line rules that out.
    QVERIFY(navigator().topName() != ConfigurationStatePage::routeName(ConfigurationState::outOfOrder));
    // First page plus start page: the status page was replaced, not covered.
    QCOMPARE(navigator().depth(), 2);
  }

  void aClosedPanelWithoutMessageShowsTheTitleAlone() {
    ConfigurationStatePage* page =
        openOn({{"closed", true}, {"closed_message_i18n", QJsonObject{}}}, ConfigurationState::outOfOrder);
    QVERIFY(page);
    QCOMPARE(page->frame()->title()->text(), QStringLiteral("Out of order"));
    QVERIFY(page->frame()->secondText()->isHidden());
  }

  void aCoveredPageLeavesThePageAboveAlone_data() {
    QTest::addColumn<ConfigurationState>("state");
    QTest::addColumn<QString>("name");
    QTest::newRow("out of order") << ConfigurationState::outOfOrder
                                  << ConfigurationStatePage::routeName(ConfigurationState::outOfOrder);
    QTest::newRow("out of service") << ConfigurationState::outOfService
                                    << ConfigurationStatePage::routeName(ConfigurationState::outOfService);
    QTest::newRow("no resources") << ConfigurationState::noResources
                                  << ConfigurationStatePage::routeName(ConfigurationState::noResources);
  }

  void aCoveredPageLeavesThePageAboveAlone() {
    QFETCH(ConfigurationState, state);
    QFETCH(QString, name);
    QVERIFY(openOn(configurationFor(name), state));
    QCOMPARE(navigator().topName(), name);
    navigator().push(PrintersPage::route(app_->context()));

    changeAndReload(kServing);
    QCoreApplication::processEvents();
    // Staying put cannot be polled for, because the check would pass at once; a fixed wait gives a
    // wrong move time to happen.
    QTest::qWait(50); // the covered page must not navigate within a while
    QCOMPARE(navigator().topName(), PrintersPage::routeName());
    QVERIFY(navigator().contains(name));

    // Uncovered, the next state it hears moves it.
    navigator().pop();
    // The platform already holds the values of kServing, so this only makes the session load and
    // publish once more.
    changeAndReload({});
    QTRY_COMPARE(navigator().topName(), startPageNow());
    // The page has left the stack altogether, rather than lying beneath the start page.
    QVERIFY(!navigator().contains(name));
  }

  void aFailedReloadRoutesOnlyFromTheNoResourcesPage_data() {
    QTest::addColumn<ConfigurationState>("state");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedTop");
    QTest::newRow("no resources") << ConfigurationState::noResources
                                  << ConfigurationStatePage::routeName(ConfigurationState::noResources)
                                  << SessionErrorPage::routeName(SessionErrorKind::noInternet);
    QTest::newRow("out of order") << ConfigurationState::outOfOrder
                                  << ConfigurationStatePage::routeName(ConfigurationState::outOfOrder)
                                  << ConfigurationStatePage::routeName(ConfigurationState::outOfOrder);
    QTest::newRow("out of service") << ConfigurationState::outOfService
                                    << ConfigurationStatePage::routeName(ConfigurationState::outOfService)
                                    << ConfigurationStatePage::routeName(ConfigurationState::outOfService);
  }

  void aFailedReloadRoutesOnlyFromTheNoResourcesPage() {
    QFETCH(ConfigurationState, state);
    QFETCH(QString, name);
    QFETCH(QString, expectedTop);
    QVERIFY(openOn(configurationFor(name), state));
    // One dropped connection for each attempt of the load. With only three queued, the fourth
    // attempt would get the platform's normal answer and the load would not fail.
    for (int attempt = 0; attempt < 4; ++attempt) {
      bed_.server().enqueue("GET", kPanelPath, FakeAnswer::drop());
    }
    runTask(session()->initDisplayPanel());
    // Makes sure the load really failed; otherwise the two rows that expect no move would pass
    // without testing anything.
    QCOMPARE(session()->state().status, StateStatus::failure);
    QTRY_COMPARE(navigator().topName(), expectedTop);
    // In those two rows the expected page is already on top, so the check above passes immediately
    // and the one after this wait is what counts.
    QTest::qWait(50); // no further navigation may follow within a while
    QCOMPARE(navigator().topName(), expectedTop);
    // Still two deep: the no-internet page took the place of the status page instead of being
    // stacked on it.
    QCOMPARE(navigator().depth(), 2);
  }
};

QTEST_MAIN(ConfigurationStatePagesIntegrationTest)
#include "configuration_state_pages_integration_test.moc"
