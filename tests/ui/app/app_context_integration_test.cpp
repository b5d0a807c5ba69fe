#include "core/async/spawn.h"
#include "core/services/platform/wake_lock.h"
#include "state/session/session_controller.h"
#include "support/recording_brightness.h"
#include "support/test_bed.h"
#include "ui/app/app_context.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The process context as main() builds it, on its own clock, against the fake platform over TLS.
class AppContextIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() { QVERIFY(bed_.reset()); }

  // At exit the context goes while a first registration still waits for the secure storage: the
  // registration carries on with the device information and clock it was started with, and ends.
  void aRegistrationUnderWayOutlivesTheContext() {
    QTemporaryDir spool;
    auto context = std::make_unique<AppContext>(
        EnvironmentUtils(EnvFile::parse(bed_.environment())), DeviceInfoService::forThisMachine(),
        spool.path(), makePlatformWakeLock(), std::make_unique<RecordingBrightness>());
    std::weak_ptr<SessionController> session = context->session();

    spawn(context->session()->initDisplayPanel());
    context.reset();

    QTRY_VERIFY_WITH_TIMEOUT(session.expired(), 20000);
    QCOMPARE(bed_.platform().registrations, 1);
    QCOMPARE(bed_.server().requestsTo("POST", QStringLiteral("/api/v1/display-panels")).size(), 1);
  }
};

QTEST_MAIN(AppContextIntegrationTest)
#include "app_context_integration_test.moc"
