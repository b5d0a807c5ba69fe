#include "core/services/storage/user_data_service.h"
#include "support/run_task.h"

#include <QTest>

// Without any Secret Service the store fails at once: writes must tell their caller, reads must
// come back empty, and nothing may wait forever.
class UserDataServiceTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase() { qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiosk-test-bus"); }

  void aFailedWriteFailsItsCaller() {
    const StorageResult result = runTask(UserDataService().setToken(QStringLiteral("t")));
    QVERIFY(result.isFailure());
    QCOMPARE(result.errors(), QList<ErrorModel>{ErrorModel::local(ErrorType::generalError)});
  }

  void aFailedReadIsNoneAndTheNextReadDoesNotWait() {
    QCOMPARE(runTask(UserDataService().getToken()), std::nullopt);
    QCOMPARE(runTask(UserDataService().getValue(UserDataKeys::language)), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(UserDataServiceTest)
#include "user_data_service_test.moc"
