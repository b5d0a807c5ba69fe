#include "core/async/spawn.h"
#include "core/services/platform/wake_lock.h"
#include "state/resource/resource_details_controller.h"
#include "state/root_page.h"
#include "state/session/session_controller.h"
#include "support/fake_platform/fake_platform.h"
#include "support/quick_http_settings.h"
#include "support/recording_brightness.h"
#include "support/run_task.h"
#include "support/tls/test_tls.h"
#include "ui/app/app_context.h"
#include "ui/app/app_shell.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/app/start_page.h"
#include "ui/pages/status/session_error_page.h"
#include "ui/utilities/error_routing.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kPanelPath = QStringLiteral("/api/v1/display-panels/panel-1");

} // namespace

// The error pages in the shell, with the real holders against the fake platform over TLS: how the
// terminal gets onto them and back to its start page.
class SessionErrorPagesIntegrationTest : public QObject {
  Q_OBJECT
private:
  FakePlatformServer server_;
  std::unique_ptr<FakePlatform> platform_;
  std::unique_ptr<QTemporaryDir> spool_;
  SystemClock clock_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<AppShell> shell_;

  Navigator& navigator() const { return shell_->navigator(); }
  int panelLoads() const { return server_.requestsTo("GET", kPanelPath).size(); }

  QString startPageNow() const {
    const QList<Resource> resources =
        context_->resourceDetails()->state().resources.value_or(QList<Resource>{});
    return startPageRoute(*context_, decideRootPage(context_->session()->state().displayPanel, resources))
        .name;
  }

  // A paired terminal on its start page, with a health check every few milliseconds.
  void startShell() {
    TimerDurations durations;
    durations.healthCheckInterval = 30ms;
    context_ = std::make_unique<AppContext>(
        EnvironmentUtils(
            EnvFile::parse(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=%1\nPUSHER_APP_KEY_EU_CLOUD=%2\n")
                               .arg(server_.authority(), FakePusherChannels::kDefaultAppKey.toString()))),
        DeviceInfoService::forThisMachine(), spool_->path(), makePlatformWakeLock(),
        std::make_unique<RecordingBrightness>(), clock_, durations, quickRetrySettings());
    QVERIFY(!runTask(context_->storage().deleteAll()).isFailure());
    shell_ = std::make_unique<AppShell>(*context_);
    shell_->resize(1300, 720);
    shell_->show();
    shell_->start();
    QTRY_VERIFY(!shell_->isSplashShown());
    QTRY_VERIFY(context_->resourceDetails()->state().resources.has_value());
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QTRY_COMPARE(server_.liveUpdates().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-1"))),
                 1);
    server_.clearRequests();
  }

  // A load that fails with the answer, routed by the page on top as every page routes its errors.
  void failLoadOnTop(const FakeAnswer& answer, int attempts, const QString& expectedPage) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
      server_.enqueue("GET", kPanelPath, answer);
    }
    runTask(context_->session()->initDisplayPanel());
    QCOMPARE(context_->session()->state().status, StateStatus::failure);
    handleErrorsRoute(*context_, navigator().top(), context_->session()->state().errors);
    QCOMPARE(navigator().topName(), expectedPage);
    QCOMPARE(navigator().depth(), 1);
    QTRY_VERIFY(navigator().top()->isVisible());
  }

  SessionErrorPage* errorPage() const { return qobject_cast<SessionErrorPage*>(navigator().top()); }

private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    TestTls::trustTestCa();
    QVERIFY(server_.start());
  }

  void init() {
    platform_ = std::make_unique<FakePlatform>(server_);
    spool_ = std::make_unique<QTemporaryDir>();
  }

  void cleanup() {
    shell_.reset();
    const std::weak_ptr<SessionController> session = context_->session();
    context_.reset();
    QTRY_VERIFY_WITH_TIMEOUT(session.expired(), 20000);
    server_.liveUpdates().dropConnections();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void theNoInternetPageLeavesByItselfOnceTheHealthCheckPasses() {
    startShell();
    // Every attempt of the load finds the connection closed, and so do the first two checks.
    failLoadOnTop(FakeAnswer::drop(), 4, QStringLiteral("NoInternetPage"));
    QCOMPARE(errorPage()->title()->text(), QStringLiteral("No internet connection"));
    server_.enqueue("GET", QStringLiteral("/ping"), FakeAnswer::drop());
    server_.enqueue("GET", QStringLiteral("/ping"), FakeAnswer::drop());

    // No touch: the third check passes, the session reloads and the shell shows the start page.
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QVERIFY(navigator().topName() != QLatin1String("NoInternetPage"));
    QCOMPARE(navigator().depth(), 1);
    QVERIFY(server_.requestsTo("GET", QStringLiteral("/ping")).size() >= 3);
  }

  void theReauthenticationRefreshAsksWithoutTheToken() {
    startShell();
    const QJsonArray unauthenticated{QJsonObject{{"title", "Unauthenticated."}}};
    failLoadOnTop(FakeAnswer::errors(401, unauthenticated), 1, QStringLiteral("ReauthenticatePage"));
    server_.clearRequests();

    errorPage()->refreshButton()->click();
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QCOMPARE(panelLoads(), 1);
    QVERIFY(!server_.requestsTo("GET", kPanelPath).first().hasHeader("Authorization"));
  }

  void theGeneralErrorRefreshLoadsOncePerPressWhileItRuns() {
    startShell();
    failLoadOnTop(FakeAnswer::errors(500, {}), 4, QStringLiteral("GeneralErrorPage"));
    server_.clearRequests();
    // The refresh fails as well, slowly enough for a second press to come while it runs.
    for (int attempt = 0; attempt < 4; ++attempt) {
      server_.enqueue("GET", kPanelPath, FakeAnswer::errors(500, {}).after(100ms));
    }

    ExtendedButton* refresh = errorPage()->refreshButton();
    refresh->click();
    QVERIFY(refresh->isLoading());
    refresh->click();
    QTRY_COMPARE(context_->session()->state().status, StateStatus::failure);
    QTRY_VERIFY(!refresh->isLoading());
    // One press, one load of four attempts; the page stays and says what went wrong.
    QCOMPARE(panelLoads(), 4);
    QCOMPARE(navigator().topName(), QStringLiteral("GeneralErrorPage"));
    QTRY_VERIFY(shell_->notifications().current() != nullptr);
    QCOMPARE(shell_->notifications().current()->title()->text(), QStringLiteral("Something went wrong!"));
    QCOMPARE(errorPage()->title()->text(), QStringLiteral("Something went wrong!"));

    // With the server well again, the next press leads back to the start page; it sends the token.
    server_.clearRequests();
    refresh->click();
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QCOMPARE(panelLoads(), 1);
    QVERIFY(server_.requestsTo("GET", kPanelPath).first().hasHeader("Authorization"));
  }
};

QTEST_MAIN(SessionErrorPagesIntegrationTest)
#include "session_error_pages_integration_test.moc"
