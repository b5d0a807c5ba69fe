#include "support/desktop_session.h"
#include "support/kiosk_installation.h"
#include "support/pdf_page_summary.h"
#include "support/served_ticket.h"
#include "support/web_engine_trust.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kAppKey = u"walk-app-key"_s;
// Long enough for the whole walk from the cart to the confirmation, short enough to wait out.
const QString kOrderSeconds = u"90"_s;

// Where the visitor taps, on the 1280 x 800 screen of the walk, as the pages lay themselves out there
// (a tablet in landscape): the first and second tile of a page's list, its first field, and so on.
constexpr QPoint kFirstTile{380, 272};
constexpr QPoint kSecondTile{400, 364};
constexpr QPoint kFirstDuration{400, 288};
constexpr QPoint kHostSearch{600, 256};
constexpr QPoint kFirstHost{500, 364};
constexpr QPoint kNameField{600, 246};
constexpr QPoint kRulesBox{326, 314};
constexpr QPoint kRulesLink{522, 314};
constexpr QPoint kBack{72, 60};
constexpr QPoint kHome{1047, 60};
constexpr QPoint kLeave{426, 436};
constexpr QPoint kMobileField{600, 379};
constexpr QPoint kScrolled{640, 600};
constexpr QPoint kFormsProceed{632, 305};
constexpr QPoint kPurposeField{640, 245};
constexpr QPoint kPersonalProceed{640, 380};
constexpr QPoint kPadStart{450, 520};
constexpr QPoint kSignAndAgree{640, 730};
constexpr QPoint kConfirm{800, 710};

QStringList printedTicketFiles(const QString& folder) {
  return QDir(folder).entryList({u"*demo-booking*.pdf"_s}, QDir::Files, QDir::Time);
}

} // namespace

// A visitor books a visit on the terminal as a front desk runs it: the real program in a real window
// under a window manager, with a fresh keychain, a sound server and the real print queue, against the
// booking demo. Only real clicks and keys reach the window; each step waits for its page in the
// program's navigation log, and a screenshot of each page is kept beside the test's output.
class BookingWalkE2eTest : public QObject {
  Q_OBJECT
private:
  DesktopSession desktop_;
  QTemporaryDir installation_;
  QProcess platform_;
  QProcess kiosk_;
  QByteArray kioskLog_;
  QString top_;
  QString authority_;
  QString screenshots_ = qEnvironmentVariable("KIOSK_SCREENSHOTS");
  QString printOutput_ = qEnvironmentVariable("KIOSK_PRINT_OUTPUT");

  bool startPlatform() {
    platform_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    platform_.start(qEnvironmentVariable("FAKE_PLATFORM_BINARY"),
                    {u"--demo"_s, u"--booking"_s, u"--order-expiry"_s, kOrderSeconds, u"--pairing-delay"_s, u"1500"_s, u"--tls-folder"_s,
                     QStringLiteral(KIOSK_TEST_TLS_DIR), u"--domain"_s, u"kiosk.test"_s, u"--app-key"_s, kAppKey});
    if (!platform_.waitForStarted()) {
      return false;
    }
    while (authority_.isEmpty() && (platform_.canReadLine() || platform_.waitForReadyRead(10000))) {
      const QString line = QString::fromUtf8(platform_.readLine()).trimmed();
      if (line.startsWith(u"listening "_s)) {
        authority_ = line.section(u' ', 1);
      }
    }
    return !authority_.isEmpty();
  }

  bool startKiosk() {
    return startInstalledKiosk(kiosk_, installation_.path(), desktop_.environment(), authority_, kAppKey, {u"--kiosk=1"_s});
  }

  // The page came on top since the last step, or is on top still.
  bool onTop(const QString& page) {
    kioskLog_ += kiosk_.readAll();
    static const QRegularExpression topLine(u"on top: (\\w*)"_s);
    for (const QRegularExpressionMatch& match : topLine.globalMatch(QString::fromUtf8(kioskLog_))) {
      top_ = match.captured(1);
    }
    return kioskLog_.contains(("on top: " + page).toUtf8()) || top_ == page;
  }

  // The page is on top, has slid in, and its picture is kept.
  bool reach(const QString& page, const QString& shot, int timeoutMs = 20000) {
    if (!QTest::qWaitFor([this, page] { return onTop(page); }, timeoutMs)) {
      return false;
    }
    QTest::qWait(1200); // the slide-in and the first answers end before the picture and the next tap
    kioskLog_.clear();
    if (!screenshots_.isEmpty() && QDir().mkpath(screenshots_ + u"/booking"_s)) {
      desktop_.screenshot(QDir(screenshots_).filePath(u"booking/"_s + shot + u".png"_s));
    }
    return true;
  }

  bool tap(const QPoint& at) { return desktop_.click(at); }

  // Nothing is pushed over the page on top for a while.
  bool staysPut() {
    QTest::qWait(3000); // long enough for a late answer to push a page
    kioskLog_ += kiosk_.readAll();
    return !kioskLog_.contains("navigation: push");
  }

  // From the first page to the durations of the first resource's second service.
  bool toTheDurations(const QString& shots) {
    return tap(kFirstTile) && reach(u"ServiceSelectionPage"_s, shots + u"_services"_s) && tap(kSecondTile) &&
           reach(u"TimeSelectionPage"_s, shots + u"_durations"_s);
  }

  bool type(const QPoint& at, const QString& text) {
    return desktop_.click(at) && desktop_.type(text);
  }

  // The column scrolled to its end, as a visitor's wheel or swipe does.
  bool scrollDown() {
    for (int notch = 0; notch < 15; ++notch) {
      if (!desktop_.click(kScrolled, 5)) {
        return false;
      }
    }
    QTest::qWait(500); // the column settles
    return true;
  }

  // A signature: pressed, drawn across the pad in a zigzag and released.
  bool sign() {
    QList<QPoint> stroke;
    for (int step = 0; step < 8; ++step) {
      stroke.append(kPadStart + QPoint(step * 40, step % 2 == 0 ? 0 : -40));
    }
    return desktop_.drag(stroke);
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY2(desktop_.start(1280, 800), qPrintable(desktop_.error()));
    QVERIFY(!printOutput_.isEmpty());
    QVERIFY(trustTheSystemStoreInTheWebEngine());
    QVERIFY(startPlatform());
    QVERIFY(startKiosk());
  }

  void cleanupTestCase() {
    kiosk_.terminate();
    if (!kiosk_.waitForFinished(10000)) {
      kiosk_.kill();
      kiosk_.waitForFinished();
    }
    platform_.kill();
    platform_.waitForFinished();
  }

  void aVisitorBooksAVisitAndGetsTheTicketPrinted() {
    const int printedBefore = static_cast<int>(printedTicketFiles(printOutput_).size());
    QVERIFY2(reach(u"PairingPage"_s, u"01_pairing"_s, 30000), kioskLog_.constData());
    QVERIFY2(reach(u"ResourceSelectionPage"_s, u"02_resources"_s, 30000), kioskLog_.constData());

    QVERIFY(tap(kFirstTile)); // Studio
    QVERIFY2(reach(u"ServiceSelectionPage"_s, u"03_services"_s), kioskLog_.constData());
    QVERIFY(tap(kSecondTile)); // Talk with a host
    QVERIFY2(reach(u"TimeSelectionPage"_s, u"04_durations"_s), kioskLog_.constData());
    QVERIFY(tap(kFirstDuration)); // 30 min
    QVERIFY2(reach(u"HostSelectPage"_s, u"05_hosts"_s), kioskLog_.constData());
    QVERIFY(type(kHostSearch, u"gra"_s));
    QTest::qWait(1500); // the search's pause and its answer
    QVERIFY(tap(kFirstHost)); // Grace Hopper
    QVERIFY2(reach(u"FormsPage"_s, u"06_forms"_s), kioskLog_.constData());

    QVERIFY(type(kNameField, u"Ada Visitor"_s));
    QVERIFY(tap(kRulesBox));
    QVERIFY(tap(kRulesLink));
    QVERIFY2(reach(u"WebviewPage"_s, u"07_house_rules"_s), kioskLog_.constData());
    QTest::qWait(4000); // the engine starts with the page, which takes seconds on a loaded machine
    QVERIFY(tap(kBack));
    QVERIFY2(reach(u"FormsPage"_s, u"08_forms_again"_s), kioskLog_.constData());
    QVERIFY(type(kMobileField, u"4915123456789"_s));
    QVERIFY(scrollDown());
    QVERIFY(tap(kFormsProceed));
    QVERIFY2(reach(u"PersonalizationPage"_s, u"09_personalization"_s), kioskLog_.constData());

    QVERIFY(type(kPurposeField, u"A meeting"_s));
    QVERIFY(tap(kPersonalProceed));
    QVERIFY2(reach(u"DocumentSignaturePage"_s, u"10_document"_s), kioskLog_.constData());
    QVERIFY2(sign(), qPrintable(desktop_.error()));
    QVERIFY(scrollDown());
    QVERIFY(tap(kSignAndAgree));
    QVERIFY2(reach(u"CheckoutConfirmationPage"_s, u"11_confirmation"_s), kioskLog_.constData());
    QVERIFY(tap(kConfirm));
    QVERIFY2(reach(u"SuccessPage"_s, u"12_success"_s), kioskLog_.constData());

    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(printedTicketFiles(printOutput_).size()), printedBefore + 1, 30000);
    const QStringList served = pdfPageSummaries(servedTicket(authority_));
    QVERIFY(!served.isEmpty());
    const QString printed = QDir(printOutput_).filePath(printedTicketFiles(printOutput_).first());
    QTRY_VERIFY_WITH_TIMEOUT(!pdfPageSummaries(printed).isEmpty(), 20000);
    QCOMPARE(pdfPageSummaries(printed), served);

    // After its countdown the success page leaves the first page alone on the stack.
    QVERIFY2(reach(u"ResourceSelectionPage"_s, u"13_back_to_start"_s, 40000), kioskLog_.constData());
    QVERIFY2(kiosk_.state() == QProcess::Running, kioskLog_.constData());
  }

  // Home on the time page: the first page, and nothing after it.
  void homeOnTheTimePageEndsOnTheFirstPage() {
    QVERIFY2(reach(u"ResourceSelectionPage"_s, u"20_home_start"_s, 60000), kioskLog_.constData());
    QVERIFY2(toTheDurations(u"20_home"_s), kioskLog_.constData());
    QVERIFY(tap(kHome));
    QVERIFY2(reach(u"ReturnToStartConfirmationDialog"_s, u"20_home_asks"_s), kioskLog_.constData());
    QVERIFY(tap(kLeave));
    QVERIFY2(reach(u"ResourceSelectionPage"_s, u"20_home_first_page"_s), kioskLog_.constData());
    QVERIFY2(staysPut(), kioskLog_.constData());
  }

  // An order that expires while the visitor is on the forms page ends the walk on the first page.
  void anOrderExpiringOnTheFormsPageEndsOnTheFirstPage() {
    QVERIFY2(reach(u"ResourceSelectionPage"_s, u"30_expiry_start"_s, 60000), kioskLog_.constData());
    QVERIFY2(toTheDurations(u"30_expiry"_s), kioskLog_.constData());
    QVERIFY(tap(kFirstDuration));
    QVERIFY2(reach(u"HostSelectPage"_s, u"30_expiry_hosts"_s), kioskLog_.constData());
    QVERIFY(tap(kFirstHost));
    QVERIFY2(reach(u"FormsPage"_s, u"30_expiry_forms"_s), kioskLog_.constData());
    QVERIFY2(reach(u"ResourceSelectionPage"_s, u"30_expiry_first_page"_s, (kOrderSeconds.toInt() + 10) * 1000),
             kioskLog_.constData());
    QVERIFY2(staysPut(), kioskLog_.constData());
  }
};

QTEST_GUILESS_MAIN(BookingWalkE2eTest)
#include "booking_walk_e2e_test.moc"
