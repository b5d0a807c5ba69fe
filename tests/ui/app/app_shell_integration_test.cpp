#include "core/services/platform/wake_lock.h"
#include "state/resource/resource_details_controller.h"
#include "state/root_page.h"
#include "state/session/session_controller.h"
#include "support/fake_platform/fake_platform.h"
#include "support/fake_sound_player.h"
#include "support/recording_brightness.h"
#include "support/run_task.h"
#include "support/tls/test_tls.h"
#include "ui/app/app_context.h"
#include "ui/app/app_shell.h"
#include "ui/app/navigator.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/app/start_page.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/placeholder_routes.h"
#include "ui/utilities/error_routing.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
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
  FakePlatformServer server_;
  std::unique_ptr<FakePlatform> platform_;
  std::unique_ptr<QTemporaryDir> spool_;
  SystemClock clock_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<AppShell> shell_;

  QString environment() const {
    return QStringLiteral("WEB_AUTHORITY_EU_CLOUD=%1\nPUSHER_APP_KEY_EU_CLOUD=%2\n"
                          "CRASH_REPORT_DSN=https://0123456789abcdef0123456789abcdef@%1/42\n")
        .arg(server_.authority(), FakePusherChannels::kDefaultAppKey.toString());
  }

  // The start page the shell must show for what the holders hold now.
  QString startPageNow() const {
    const SessionState& session = context_->session()->state();
    const QList<Resource> resources = context_->resourceDetails()->state().resources.value_or(QList<Resource>{});
    return startPageRoute(*context_, decideRootPage(session.displayPanel, resources)).name;
  }

  bool sessionHasOrganization() const {
    const std::optional<DisplayPanel>& panel = context_->session()->state().displayPanel;
    return panel && panel->organization;
  }

  // Started on a fresh store, so the platform registers a panel without organization.
  void startShell() {
    shell_ = std::make_unique<AppShell>(*context_);
    shell_->resize(1300, 720);
    shell_->show();
    QVERIFY(shell_->isSplashShown());
    QCOMPARE(shell_->navigator().topName(), AppShell::kFirstRouteName);
    shell_->start();
    QTRY_COMPARE(shell_->navigator().topName(), QStringLiteral("PairingPage"));
    QTRY_VERIFY(!shell_->isSplashShown());
    QCOMPARE(shell_->navigator().depth(), 1);
    // The tiles' resources are in: from here on only the platform's changes move the terminal.
    QTRY_VERIFY(context_->resourceDetails()->state().resources.has_value());
    QCoreApplication::processEvents();
    QCOMPARE(shell_->navigator().topName(), QStringLiteral("PairingPage"));
    // The platform's events reach the terminal from here on.
    QTRY_COMPARE(server_.liveUpdates().subscriberCount(FakePlatform::channelOf(kPanelId)), 1);
  }

  // Started on a fresh store that the platform registers, paired, with the attributes; `navigations`
  // records every move of the navigator from the first page on.
  void startPaired(const QJsonObject& attributes, std::unique_ptr<QSignalSpy>& navigations) {
    platform_->registersWithOrganization = true;
    platform_->registrationAttributes = attributes;
    context_->setSoundPlayer(std::make_unique<FakeSoundPlayer>());
    shell_ = std::make_unique<AppShell>(*context_);
    shell_->resize(1300, 720);
    shell_->show();
    navigations = std::make_unique<QSignalSpy>(&shell_->navigator(), &Navigator::navigated);
    shell_->start();
  }

private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    TestTls::trustTestCa();
    QVERIFY(server_.start());
  }

  void init() {
    platform_ = std::make_unique<FakePlatform>(server_);
    platform_->registersWithOrganization = false;
    server_.setAnswer("POST", kEnvelopePath, FakeAnswer::json(QJsonObject{{QStringLiteral("id"), QStringLiteral("1")}}));
    spool_ = std::make_unique<QTemporaryDir>();
    // The no-internet page's health check waits long enough for the events a test sends, and short
    // enough for the closed session to end soon after the test.
    TimerDurations durations;
    durations.healthCheckInterval = std::chrono::seconds(5);
    context_ = std::make_unique<AppContext>(EnvironmentUtils(EnvFile::parse(environment())),
                                            DeviceInfoService::forThisMachine(), spool_->path(),
                                            makePlatformWakeLock(), std::make_unique<RecordingBrightness>(), clock_,
                                            durations);
    QVERIFY(!runTask(context_->storage().deleteAll()).isFailure());
    server_.clearRequests();
  }

  void cleanup() {
    shell_.reset();
    const std::weak_ptr<SessionController> session = context_->session();
    context_.reset();
    QTRY_VERIFY_WITH_TIMEOUT(session.expired(), 20000);
    server_.liveUpdates().dropConnections();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void theAttachedOrganizationReplacesThePairingPageWithTheStartPage() {
    startShell();

    QVERIFY(platform_->attachOrganization(kPanelId));
    QTRY_VERIFY(sessionHasOrganization());
    QTRY_COMPARE(shell_->navigator().topName(), startPageNow());
    QVERIFY(shell_->navigator().topName() != QLatin1String("PairingPage"));
    QCOMPARE(shell_->navigator().depth(), 1);

    // The way there is in the breadcrumbs of the next report.
    context_->crashReporter().report(std::make_exception_ptr(std::runtime_error("after pairing")));
    QTRY_COMPARE(server_.requestsTo("POST", kEnvelopePath).size(), 1);
    const QByteArray report = server_.requestsTo("POST", kEnvelopePath).first().body;
    QVERIFY(report.contains("\"navigation\""));
    QVERIFY(report.contains("replace PairingPage"));
    QVERIFY(report.contains("replace " + startPageNow().toUtf8()));
  }

  void panelChangesMoveTheTerminalOnlyWhenTheStartPageMayChange_data() {
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<QString>("expectedTop");
    QTest::newRow("closed") << QJsonObject{{"closed", true}} << "OutOfOrderPage";
    QTest::newRow("check-out off") << QJsonObject{{"allow_check_out", false}} << "WelcomePage";
    QTest::newRow("colour alone") << QJsonObject{{"accent_color", "#00FF00"}} << "PrintersPage";
    QTest::newRow("brightness alone") << QJsonObject{{"inactive_brightness", 40}} << "PrintersPage";
  }

  void panelChangesMoveTheTerminalOnlyWhenTheStartPageMayChange() {
    QFETCH(QJsonObject, changes);
    QFETCH(QString, expectedTop);
    startShell();
    QVERIFY(platform_->attachOrganization(kPanelId));
    QTRY_VERIFY(sessionHasOrganization());
    QTRY_COMPARE(shell_->navigator().topName(), startPageNow());
    // A page no start page is: only a move of the shell takes it away.
    shell_->navigator().replaceTop(printersPageRoute(*context_));

    // Each change carries a new name, so that the test sees when the session has it.
    changes.insert("name", QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(platform_->updatePanel(kPanelId, changes));
    QTRY_VERIFY(context_->session()->state().status == StateStatus::success &&
                context_->session()->state().displayPanel->name == QString::fromLatin1(QTest::currentDataTag()));
    QCoreApplication::processEvents();
    QCOMPARE(shell_->navigator().topName(), expectedTop);
    QCOMPARE(shell_->navigator().depth(), 1);
  }

  void theStartPageWaitsForTheFirstResources() {
    std::unique_ptr<QSignalSpy> navigations;
    startPaired(checkInTerminal(false), navigations);
    Navigator& navigator = shell_->navigator();
    QTRY_COMPARE(navigator.topName(), CheckInPage::routeName());
    QVERIFY(context_->resourceDetails()->state().resources.has_value());
    // Decided once, on the loaded resources: no "no resource connected" on the way.
    QCOMPARE(replacedNames(*navigations), QStringList{CheckInPage::routeName()});
    QCOMPARE(navigator.depth(), 1);
  }

  void aFailedFirstResourcesLoadStillDecidesTheStartPage() {
    server_.enqueue("GET", QStringLiteral("/api/v1/resources"), FakeAnswer::errors(400, QJsonArray{}));
    std::unique_ptr<QSignalSpy> navigations;
    startPaired(checkInTerminal(false), navigations);
    // A scan-only terminal without resources has none to scan for.
    QTRY_VERIFY(replacedNames(*navigations).contains(QStringLiteral("NoResourcesPage")));
    QCOMPARE(replacedNames(*navigations).first(), QStringLiteral("NoResourcesPage"));
  }

  void aLiveSwitchToCheckOutReplacesTheCheckInPage() {
    std::unique_ptr<QSignalSpy> navigations;
    startPaired(checkInTerminal(), navigations);
    Navigator& navigator = shell_->navigator();
    QTRY_VERIFY(navigator.shows(navigator.topPage(), CheckInPage::route(*context_, Resource{}, true)));
    const QPointer<QWidget> checkingIn = navigator.topPage();

    QVERIFY(platform_->updatePanel(kPanelId, {{"allow_check_in", false}, {"allow_check_out", true}}));
    // The same name, the other mode: a new page, which checks visitors out.
    QTRY_VERIFY(navigator.shows(navigator.topPage(), CheckInPage::route(*context_, Resource{}, false)));
    QVERIFY(navigator.topPage() != checkingIn);
    QTRY_VERIFY(checkingIn.isNull());
    QCOMPARE(navigator.depth(), 1);
  }

  void aNoInternetErrorOnTopOpensItsPageUntilTheSessionSucceedsAgain() {
    startShell();
    Navigator& navigator = shell_->navigator();

    const QList<ErrorModel> errors{ErrorModel::local(ErrorType::noInternet)};
    handleErrorsRoute(*context_, navigator.top(), errors);
    QCOMPARE(navigator.topName(), QStringLiteral("NoInternetPage"));
    QCOMPARE(navigator.depth(), 1);

    // Unchanged panel, yet the error page gives way to the start page.
    platform_->pushUpdated(kPanelId);
    QTRY_COMPARE(navigator.topName(), QStringLiteral("PairingPage"));
    QCOMPARE(navigator.depth(), 1);
  }
};

QTEST_MAIN(AppShellIntegrationTest)
#include "app_shell_integration_test.moc"
