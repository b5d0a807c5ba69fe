// The keyboard wedge under a real X server: keys typed by xdotool arrive as the X server's own key
// events, with their press, release and Shift, as a scanner's do.
#include "core/services/scan/hid_input_service.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// An Xvfb of this test run on a display number it picks itself. It must run before the application
// connects, so it is started without Qt.
class PrivateXServer {
public:
  PrivateXServer() = default;
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;
  ~PrivateXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

  // The display name, or empty when there is no Xvfb or it did not come up.
  QByteArray start() {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
      return {};
    }
    int ends[2];
    if (pipe(ends) != 0) {
      return {};
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      const std::string fd = std::to_string(ends[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    QByteArray number;
    pollfd readable{ends[0], POLLIN, 0};
    char byte = 0;
    while (pid_ > 0 && poll(&readable, 1, 10000) > 0 && read(ends[0], &byte, 1) == 1 && byte != '\n') {
      number.append(byte);
    }
    close(ends[0]);
    return number.isEmpty() ? QByteArray() : ":" + number;
  }

private:
  pid_t pid_ = -1;
};

bool xdotool(const QStringList& arguments) {
  QProcess process;
  process.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), arguments);
  return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}
} // namespace

class HidInputServiceX11Test : public QObject {
  Q_OBJECT
public:
  explicit HidInputServiceX11Test(bool haveXServer) : haveXServer_(haveXServer) {}

private Q_SLOTS:
  void readsExactlyTheTypedCode() {
    if (!haveXServer_) {
      QSKIP("Xvfb is not installed");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
      QSKIP("xdotool is not installed");
    }
    QLineEdit field;
    field.show();
    field.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QVERIFY(xdotool({"windowfocus", "--sync", QString::number(field.winId())}));
    QVERIFY(QTest::qWaitForWindowActive(&field));
    HidInputService scanner(*qApp);
    QSignalSpy published(&scanner, &BarcodeScannerService::scannedCode);
    scanner.init();
    const QString code = QStringLiteral("!TIX-4f9a2C:Zq_7");

    QVERIFY(xdotool({"type", "--delay", "5", code}));
    QVERIFY(xdotool({"key", "Return"}));

    QTRY_COMPARE(published.size(), 1);
    QCOMPARE(published.at(0).at(0).toString(), code);
    QCOMPARE(field.text(), code);
  }

private:
  bool haveXServer_;
};

int main(int argc, char** argv) {
  PrivateXServer server;
  const QByteArray display = server.start();
  if (!display.isEmpty()) {
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  HidInputServiceX11Test test(!display.isEmpty());
  return QTest::qExec(&test, argc, argv);
}

#include "hid_input_service_x11_integration_test.moc"
