#include "core/async/spawn.h"
#include "core/services/platform/wake_lock.h"
#include "state/session/session_controller.h"
#include "support/fake_platform/fake_platform.h"
#include "support/recording_brightness.h"
#include "support/run_task.h"
#include "support/tls/test_tls.h"
#include "ui/app/app_context.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The process context as main() builds it, on its own clock, against the fake platform over TLS.
class AppContextIntegrationTest : public QObject {
  Q_OBJECT
private:
  FakePlatformServer server_;

private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    TestTls::trustTestCa();
    QVERIFY(server_.start());
  }

  // At exit the context goes while a first registration still waits for the secure storage: the
  // registration carries on with the device information and clock it was started with, and ends.
  void aRegistrationUnderWayOutlivesTheContext() {
    FakePlatform platform(server_);
    QTemporaryDir spool;
    auto context = std::make_unique<AppContext>(
        EnvironmentUtils(EnvFile::parse(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=%1\n").arg(server_.authority()))),
        DeviceInfoService::forThisMachine(), spool.path(), makePlatformWakeLock(),
        std::make_unique<RecordingBrightness>());
    QVERIFY(!runTask(context->storage().deleteAll()).isFailure());
    std::weak_ptr<SessionController> session = context->session();

    spawn(context->session()->initDisplayPanel());
    context.reset();

    QTRY_VERIFY_WITH_TIMEOUT(session.expired(), 20000);
    QCOMPARE(platform.registrations, 1);
    QCOMPARE(server_.requestsTo("POST", QStringLiteral("/api/v1/display-panels")).size(), 1);
  }
};

QTEST_MAIN(AppContextIntegrationTest)
#include "app_context_integration_test.moc"
