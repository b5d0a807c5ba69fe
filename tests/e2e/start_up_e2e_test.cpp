#include "support/fake_platform/fake_platform_server.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

const QString kEnvelopePath = QStringLiteral("/api/42/envelope/");

} // namespace

// Drives the real program the way an operator starts it. Where a test needs settings of its own, it
// runs a copy of the program in a folder of its own with its ".env" beside it (or none); crash reports
// go to the fake platform server over TLS.
class StartUpTest : public QObject {
  Q_OBJECT
private:
  FakePlatformServer server_;
  std::unique_ptr<QTemporaryDir> installation_;

  static QString binary() { return qEnvironmentVariable("KIOSK_BINARY"); }

  QString crashEnvironment() const {
    return QStringLiteral(
               "WEB_AUTHORITY_EU_CLOUD=%1\nCRASH_REPORT_DSN=https://0123456789abcdef0123456789abcdef@%1/42\n")
        .arg(server_.authority());
  }

  // The program in a fresh folder, with this ".env" beside it, or without one.
  QString install(const std::optional<QString>& envText) {
    installation_ = std::make_unique<QTemporaryDir>();
    const QString program = installation_->filePath(QStringLiteral("kiosk"));
    if (!QFile::copy(binary(), program)) {
      return {};
    }
    if (envText) {
      QFile env(installation_->filePath(QStringLiteral(".env")));
      if (!env.open(QIODevice::WriteOnly) || env.write(envText->toUtf8()) < 0) {
        return {};
      }
    }
    return program;
  }

  // Its own data folder, so that no report kept by an earlier run is sent along.
  void prepare(QProcess& kiosk) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), installation_->filePath(QStringLiteral("data")));
    kiosk.setProcessEnvironment(environment);
    kiosk.setProcessChannelMode(QProcess::MergedChannels);
  }

  QList<RecordedRequest> crashEvents() const { return server_.requestsTo("POST", kEnvelopePath); }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY2(QFile::exists(binary()), "KIOSK_BINARY must name the built program");
    QVERIFY(server_.start());
    server_.setAnswer("POST", kEnvelopePath,
                      FakeAnswer::json(QJsonObject{{QStringLiteral("id"), QStringLiteral("1")}}));
  }

  void init() { server_.clearRequests(); }

  void normalWindowStartsPaintsAndKeepsRunning() {
    QProcess kiosk;
    kiosk.setProcessChannelMode(QProcess::MergedChannels);
    kiosk.start(binary(), {"--kiosk=0"});
    QVERIFY(kiosk.waitForStarted());
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += kiosk.readAll()).contains("first frame painted"), 20000);
    QVERIFY2(kiosk.state() == QProcess::Running, output.constData());
    kiosk.terminate();
    QTRY_VERIFY(kiosk.state() == QProcess::NotRunning);
  }

  void aCommandLineItCannotUseEndsStartUpWithAMessageAndOneReport_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("unknown option") << QStringList{"--fullscreen"}
                                    << QByteArray("Unknown option 'fullscreen'");
    QTest::newRow("region with a path")
        << QStringList{"--kiosk=0", "--region=kiosk.test/api"} << QByteArray("--region takes a host name");
  }

  void aCommandLineItCannotUseEndsStartUpWithAMessageAndOneReport() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const QString program = install(crashEnvironment());
    QVERIFY(!program.isEmpty());
    QProcess kiosk;
    prepare(kiosk);
    kiosk.start(program, arguments);
    QVERIFY(kiosk.waitForStarted());
    // The fake server answers on this event loop, so the test waits on it rather than blocking it.
    QTRY_VERIFY_WITH_TIMEOUT(kiosk.state() == QProcess::NotRunning, 30000);

    QCOMPARE(kiosk.exitStatus(), QProcess::NormalExit);
    QCOMPARE(kiosk.exitCode(), 2);
    const QByteArray output = kiosk.readAll();
    QVERIFY2(output.contains(message), output.constData());
    QVERIFY2(!output.contains("first frame painted"), output.constData());
    QCOMPARE(crashEvents().size(), 1);
    QVERIFY(crashEvents().first().body.contains("CommandLineError"));
    QVERIFY(crashEvents().first().body.contains(message));
  }

  void aMissingSettingsFileIsShownInTheWindowAndTheProgramStaysUp() {
    const QString program = install(std::nullopt);
    QVERIFY(!program.isEmpty());
    QProcess kiosk;
    prepare(kiosk);
    kiosk.start(program, {"--kiosk=0"});
    QVERIFY(kiosk.waitForStarted());
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += kiosk.readAll()).contains("first frame painted"), 20000);
    QTRY_VERIFY(
        (output += kiosk.readAll()).contains("The terminal cannot start: its settings file .env is missing"));
    // The error is reported; without the settings there is no service to send it to.
    QVERIFY2(output.contains("Unhandled error: StartUpError"), output.constData());
    QVERIFY(kiosk.state() == QProcess::Running);
    kiosk.terminate();
    QTRY_VERIFY(kiosk.state() == QProcess::NotRunning);
    QVERIFY(crashEvents().isEmpty());
  }
};

QTEST_GUILESS_MAIN(StartUpTest)
#include "start_up_e2e_test.moc"
