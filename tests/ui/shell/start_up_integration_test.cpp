#include "l10n/l10n.h"
#include "support/captured_log.h"
#include "support/lost_keyring.h"
#include "support/recording_brightness.h"
#include "support/run_task.h"
#include "ui/app/app_context.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/kiosk_window.h"
#include "ui/shell/start_up.h"
#include "ui/shell/start_up_notice.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <memory>
#include <optional>

#include <sys/types.h>

namespace {
const QByteArray kEnv =
    "WEB_AUTHORITY_EU_CLOUD=eu.example.test\nWEB_AUTHORITY_EU_PLUS_CLOUD=plus.example.test\n";
const PairingData kPairing{QStringLiteral("panel-1"), QStringLiteral("secret-1")};

// Stops the keyring daemon of the test's own bus for as long as it lives: every read and write of
// the secure storage waits for it, as on a terminal whose keyring is slow to answer.
class FrozenKeyring {
public:
  FrozenKeyring()
      : daemon_(pid_t(QDBusConnection::sessionBus().interface()->servicePid(
            QStringLiteral("org.freedesktop.secrets")))) {
    if (daemon_ > 0) {
      ::kill(daemon_, SIGSTOP);
    }
  }
  ~FrozenKeyring() { thaw(); }
  FrozenKeyring(const FrozenKeyring&) = delete;
  FrozenKeyring& operator=(const FrozenKeyring&) = delete;

  bool isFrozen() const { return daemon_ > 0; }
  void thaw() {
    if (daemon_ > 0) {
      ::kill(daemon_, SIGCONT);
      daemon_ = 0;
    }
  }

private:
  pid_t daemon_;
};

const StartUpNotice* noticeOf(const StartUp& startUp) {
  return startUp.window() ? qobject_cast<const StartUpNotice*>(startUp.window()->content()) : nullptr;
}

bool isExposed(const StartUp& startUp) {
  return startUp.window() && startUp.window()->windowHandle() &&
         startUp.window()->windowHandle()->isExposed();
}
} // namespace

// The start-up with a region on the command line, on the real secure storage: the splash comes first,
// the region is stored before the shell, and a store that fails ends the program as it always did.
class StartUpIntegrationTest : public QObject {
  Q_OBJECT
  QTemporaryDir folder_;
  QString settingsFile_ = folder_.filePath(QStringLiteral(".env"));

  std::unique_ptr<AppContext> makeContext() const {
    return std::make_unique<AppContext>(EnvironmentUtils(EnvFile::load(settingsFile_)),
                                        DeviceInfoService::forThisMachine(),
                                        folder_.filePath(QStringLiteral("spool")), makePlatformWakeLock(),
                                        std::make_unique<RecordingBrightness>());
  }

  // What another process would read from the store: its own lock and no memory of earlier reads.
  static UserDataService freshStorage() { return UserDataService(std::make_shared<UserDataAccess>()); }

private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QFile settings(settingsFile_);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    QVERIFY(settings.write(kEnv) == kEnv.size());
  }

  void theSplashShowsBeforeTheRegionIsStoredAndTheShellComesAfterTheStore() {
    const UserDataService seeded = freshStorage();
    QVERIFY(
        !runTask(seeded.setDataHostRegion({DataHostRegion::custom, QStringLiteral("old.test")})).isFailure());
    QVERIFY(!runTask(seeded.setPairingData(kPairing)).isFailure());
    QVERIFY(!runTask(seeded.setToken(QStringLiteral("token-1"))).isFailure());
    const auto context = makeContext();
    StartUp startUp(
        *context,
        {QStringLiteral("kiosk"), QStringLiteral("--kiosk=0"), QStringLiteral("--region=kiosk.test")},
        settingsFile_);
    {
      FrozenKeyring frozen;
      QVERIFY2(frozen.isFrozen(), "runs inside the keyring wrapper, whose daemon holds the service's name");
      startUp.begin();
      QTRY_VERIFY(isExposed(startUp));
      QVERIFY(noticeOf(startUp));
      QCOMPARE(noticeOf(startUp)->text(), L10n().appName());
      // Given every turn it wants, the start-up still waits for the store before it builds the shell.
      QTest::qWait(100);
      QVERIFY(noticeOf(startUp));
    }
    QTRY_VERIFY(startUp.window() && qobject_cast<AppShell*>(startUp.window()->content()));

    const UserDataService stored = freshStorage();
    QCOMPARE(runTask(stored.getDataHostRegion()),
             (DataHostRegionWrapper{DataHostRegion::custom, QStringLiteral("kiosk.test")}));
    QCOMPARE(runTask(stored.getPairingData()), std::nullopt);
    QCOMPARE(runTask(stored.getToken()), std::nullopt);
  }

  // Last: the keyring stays lost for the rest of the program.
  void aRegionThatCannotBeStoredEndsTheProgramWithAMessageAndOneReport() {
    QVERIFY(loseTheKeyring());
    const auto context = makeContext();
    StartUp startUp(
        *context,
        {QStringLiteral("kiosk"), QStringLiteral("--kiosk=0"), QStringLiteral("--region=kiosk.test")},
        settingsFile_);
    const CapturedLog log;
    startUp.begin();
    // Bounded, should the start-up never end the program.
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(-1); });
    const int exitCode = QCoreApplication::exec();

    QCOMPARE(exitCode, 1);
    QCOMPARE(startUp.window(), nullptr);
    QCOMPARE(log.text().count(QStringLiteral(
                 "Cannot start: the data region given on the command line could not be stored")),
             1);
    QCOMPARE(log.text().count(QStringLiteral("Unhandled error: StartUpError")), 1);
  }
};

QTEST_MAIN(StartUpIntegrationTest)
#include "start_up_integration_test.moc"
