#include <QProcess>
#include <QTest>

using namespace std::chrono_literals;

// Drives the real program the way an operator starts it.
class StartUpTest : public QObject {
  Q_OBJECT
private:
  static QString binary() { return qEnvironmentVariable("KIOSK_BINARY"); }

private Q_SLOTS:
  void initTestCase() { QVERIFY2(QFile::exists(binary()), "KIOSK_BINARY must name the built program"); }

  void normalWindowStartsAndKeepsRunning() {
    QProcess kiosk;
    kiosk.setProcessChannelMode(QProcess::MergedChannels);
    kiosk.start(binary(), {"--kiosk=0"});
    QVERIFY(kiosk.waitForStarted());
    QVERIFY2(!kiosk.waitForFinished(1500), kiosk.readAll().constData());
    kiosk.terminate();
    QVERIFY(kiosk.waitForFinished(5000));
  }

  void unknownOptionEndsStartUpWithAMessage() {
    QProcess kiosk;
    kiosk.setProcessChannelMode(QProcess::MergedChannels);
    kiosk.start(binary(), {"--fullscreen"});
    QVERIFY(kiosk.waitForFinished(10000));
    QCOMPARE(kiosk.exitStatus(), QProcess::NormalExit);
    QCOMPARE(kiosk.exitCode(), 2);
    QVERIFY(kiosk.readAll().contains("fullscreen"));
  }
};

QTEST_GUILESS_MAIN(StartUpTest)
#include "start_up_e2e_test.moc"
