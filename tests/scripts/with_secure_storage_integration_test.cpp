/*
 * Runs the with_secure_storage.sh script around small shell commands and judges it by their
 * output, their exit code and the files it leaves. run() hands the script a keyring folder and a
 * command, and withoutABus() gives it an environment that names no session bus. The temporary
 * folder is shared by the whole class, and Qt Test runs the slots in the order they are declared:
 * aDesktopsBusIsKept() expects no keyring folder yet, so it has to stay before the tests that run
 * without a bus.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// How scripts/run reaches the secure storage: on the desktop's bus when one answers, else on a private
// bus with a Secret Service of its own that ends with the program. This test runs on a bus of its own,
// which stands for the desktop's.
class WithSecureStorageIntegrationTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir folder_;

  // No test creates this folder, so finding it tells that a run of the script set up its own
  // keyring.
  QString keyrings() const { return folder_.filePath(QStringLiteral("keyrings")); }

  // The script around a shell command, in this environment; its output and exit code.
  std::pair<QString, int> run(const QString& command, const QProcessEnvironment& environment) const {
    QProcess script;
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/../scripts/with_secure_storage.sh"),
                 {keyrings(), QStringLiteral("sh"), QStringLiteral("-c"), command});
    // A script that hangs is killed and reaped here, so that no running process is left when the
    // QProcess goes. The -1 differs from the exit codes the tests expect, 0 and 3.
    if (!script.waitForFinished(30000)) {
      script.kill();
      script.waitForFinished();
      return {QStringLiteral("timed out"), -1};
    }
    return {QString::fromUtf8(script.readAllStandardOutput()).trimmed(), script.exitCode()};
  }

  static QProcessEnvironment withoutABus() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // D-Bus clients look for the session bus in its own variable, then for a socket in the runtime
    // directory, and may start one through the X display. All three have to go, or a bus could
    // still be found.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
  }

  // Waits for the reply, so the command fails when no Secret Service answers. The reply itself is
  // discarded: a caller that appends an echo gets only the echoed text.
  static QString pingSecrets() {
    return QStringLiteral("dbus-send --session --print-reply --dest=org.freedesktop.secrets "
                          "/org/freedesktop/secrets org.freedesktop.DBus.Peer.Ping >/dev/null");
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // The tests compare the script's bus with this address, so the test itself has to be started
    // on a session bus.
    QVERIFY(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
  }

  void aDesktopsBusIsKept() {
    const auto [output, status] =
        run(QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\""), QProcessEnvironment::systemEnvironment());
    QCOMPARE(status, 0);
    QCOMPARE(output, qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    QVERIFY(!QDir(keyrings()).exists());
  }

  void withoutABusThePrivateOneHasTheSecureStorage() {
    const auto [address, status] =
        run(pingSecrets() + QStringLiteral(" && echo \"$DBUS_SESSION_BUS_ADDRESS\""), withoutABus());
    QCOMPARE(status, 0);
    QVERIFY2(address.startsWith(QStringLiteral("unix:path=")), qPrintable(address));
    QVERIFY(address != qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    QVERIFY(QFile::exists(keyrings() + QStringLiteral("/keyrings/login.keyring")));
    QVERIFY(!QFile::exists(address.mid(QStringLiteral("unix:path=").size())));

    // The next run opens the same keyring, unlocked.
    QCOMPARE(run(QStringLiteral(
                     "dbus-send --session --print-reply --dest=org.freedesktop.secrets "
                     "/org/freedesktop/secrets/aliases/default org.freedesktop.DBus.Properties.Get "
                     "string:org.freedesktop.Secret.Collection string:Locked | grep -c 'boolean false'"),
                 withoutABus()),
             (std::pair<QString, int>{QStringLiteral("1"), 0}));
  }

  void theProgramsExitCodeIsTheScripts() { QCOMPARE(run(QStringLiteral("exit 3"), withoutABus()).second, 3); }

  void stoppingTheScriptStopsTheProgram() {
    const QString pidFile = folder_.filePath(QStringLiteral("program.pid"));
    QProcess script;
    script.setProcessEnvironment(withoutABus());
    // The shell writes its own process id and then becomes sleep through exec, which keeps the id.
    // The file therefore names the very process that has to end.
    script.start(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/../scripts/with_secure_storage.sh"),
                 {keyrings(), QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("echo $$ > '%1'; exec sleep 60").arg(pidFile)});
    // The redirection creates the file before echo fills it, so its existence alone is not enough
    // to read an id.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile) && QFileInfo(pidFile).size() > 0, 10000);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString program = QStringLiteral("/proc/") + QString::fromLatin1(file.readAll()).trimmed();
    QVERIFY(QFile::exists(program));
    // Only the script gets the signal; the program's end has to come from the script. It may
    // follow the script's own end, hence the polling below.
    script.terminate();
    QVERIFY(script.waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(program), 10000);
  }
};

QTEST_GUILESS_MAIN(WithSecureStorageIntegrationTest)
#include "with_secure_storage_integration_test.moc"
