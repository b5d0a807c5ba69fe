#include "core/services/storage/user_data_service.h"
#include "support/run_task.h"

#include <QTest>

// Without any Secret Service the store fails at once: writes must tell their caller, reads must
// come back empty, and nothing may wait forever.
class UserDataServiceTest : public QObject {
  Q_OBJECT
  std::shared_ptr<UserDataAccess> access_ = std::make_shared<UserDataAccess>();
  UserDataService storage() const { return UserDataService(access_); }

private Q_SLOTS:
  void initTestCase() { qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiosk-test-bus"); }

  void aFailedWriteFailsItsCaller() {
    const StorageResult result = runTask(storage().setToken(QStringLiteral("t")));
    QVERIFY(result.isFailure());
    QCOMPARE(result.errors(), QList<ErrorModel>{ErrorModel::local(ErrorType::generalError)});
    QCOMPARE(runTask(storage().getToken()), std::nullopt); // not remembered as written
  }

  void aFailedReadIsNoneAndTheNextReadDoesNotWait() {
    QCOMPARE(runTask(storage().getToken()), std::nullopt);
    QCOMPARE(runTask(storage().getValue(UserDataKeys::language)), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(UserDataServiceTest)
#include "user_data_service_test.moc"
