#include "support/desktop_session.h"
#include "support/kiosk_installation.h"
#include "support/kiosk_walk.h"
#include "support/pdf_page_summary.h"
#include "support/served_ticket.h"
#include "support/test_child.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/pairing/pairing_page.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kAppKey = u"e2e-app-key"_s;

// The queue names each file after its job, which is the ticket's own name.
QStringList printedTicketFiles(const QString& folder) {
  return QDir(folder).entryList({u"*demo-booking*.pdf"_s}, QDir::Files, QDir::Time);
}

int printedTickets(const QString& folder) {
  return static_cast<int>(printedTicketFiles(folder).size());
}

} // namespace

// A visitor's walk up to the terminal, as it is installed at a front desk: the real program in a real
// window under a window manager, with a fresh keychain, a sound server and the real print queue,
// against the demo platform. Each page it passes is kept as a screenshot beside the test's output.
class CheckInE2eTest : public QObject {
  Q_OBJECT
private:
  DesktopSession desktop_;
  QTemporaryDir installation_;
  QProcess platform_;
  QProcess kiosk_;
  QString authority_;
  QString ticketCode_;
  KioskWalk walk_{desktop_, kiosk_, screenshotFolder(u"check_in"_s)};
  QString printOutput_ = qEnvironmentVariable("KIOSK_PRINT_OUTPUT");

  bool startPlatform() {
    platform_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithTheTest(platform_);
    platform_.start(qEnvironmentVariable("FAKE_PLATFORM_BINARY"),
                    {u"--demo"_s, u"--pairing-delay"_s, u"1500"_s, u"--tls-folder"_s,
                     QStringLiteral(KIOSK_TEST_TLS_DIR), u"--domain"_s, u"kiosk.test"_s, u"--app-key"_s,
                     kAppKey});
    if (!platform_.waitForStarted()) {
      return false;
    }
    static const QRegularExpression bookingLine(u"^booking (\\S+) (\\S+)"_s);
    while (authority_.isEmpty()) {
      if (!platform_.canReadLine() && !platform_.waitForReadyRead(10000)) {
        return false;
      }
      const QString line = QString::fromUtf8(platform_.readLine()).trimmed();
      if (const auto match = bookingLine.match(line); match.hasMatch() && ticketCode_.isEmpty()) {
        ticketCode_ = match.captured(1);
      } else if (line.startsWith(u"listening "_s)) {
        authority_ = line.section(u' ', 1);
      }
    }
    return !ticketCode_.isEmpty();
  }

  // The program in a folder of its own with its settings beside it, pointed at the demo platform.
  bool startKiosk() {
    return startInstalledKiosk(kiosk_, installation_.path(), desktop_.environment(), authority_, kAppKey, {});
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY2(desktop_.start(1280, 800), qPrintable(desktop_.error()));
    QVERIFY(!printOutput_.isEmpty());
    QVERIFY(startPlatform());
  }

  void cleanupTestCase() {
    stopInstalledKiosk(kiosk_);
    platform_.kill();
    platform_.waitForFinished();
  }

  void aVisitorScansATicketAndGetsItPrinted() {
    const int printedBefore = printedTickets(printOutput_);
    QVERIFY(startKiosk());
    QVERIFY2(walk_.reach(PairingPage::routeName(), u"1_pairing_page"_s, 30000), walk_.log().constData());

    // The platform pairs the terminal by itself, and the start page replaces the pairing page.
    QVERIFY2(walk_.reach(CheckInPage::routeName(), u"2_check_in_page"_s, 30000), walk_.log().constData());
    // The start page starts its scanner 5 s after it is shown, and tells nobody: a line typed before is lost.
    QTest::qWait(5000); // fixed window: the scanner's start, which nothing shows

    QVERIFY2(desktop_.typeLine(ticketCode_), qPrintable(desktop_.error()));
    QVERIFY2(walk_.reach(SuccessPage::routeName(), u"3_success_page"_s), walk_.log().constData());
    QTRY_COMPARE_WITH_TIMEOUT(printedTickets(printOutput_), printedBefore + 1, 30000);
    // The printer gets the server's pages as they are: their paper and their text.
    const QStringList served = pdfPageSummaries(servedTicket(authority_));
    QVERIFY(!served.isEmpty());
    const QString printed = QDir(printOutput_).filePath(printedTicketFiles(printOutput_).first());
    QTRY_VERIFY_WITH_TIMEOUT(!pdfPageSummaries(printed).isEmpty(), 20000);
    QCOMPARE(pdfPageSummaries(printed), served);

    // After its countdown the success page leaves the check-in page alone on the stack.
    QVERIFY2(walk_.reach(CheckInPage::routeName(), u"4_back_to_check_in"_s, 30000), walk_.log().constData());
    QVERIFY2(kiosk_.state() == QProcess::Running, walk_.log().constData());
  }
};

QTEST_GUILESS_MAIN(CheckInE2eTest)
#include "check_in_e2e_test.moc"
