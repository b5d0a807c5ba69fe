#include "support/booking_demo_process.h"
#include "support/booking_road.h"
#include "support/desktop_session.h"
#include "support/drawn_links.h"
#include "support/kiosk_installation.h"
#include "support/kiosk_walk.h"
#include "support/pdf_page_summary.h"
#include "support/served_ticket.h"
#include "support/web_engine_trust.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/checkout/checkout_confirmation_page.h"
#include "ui/pages/checkout/document_signature_page.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/personalization_page.h"
#include "ui/pages/pairing/pairing_page.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace BookingRoad;

namespace {

const QString kAppKey = u"walk-app-key"_s;
// Long enough for the whole walk from the cart to the confirmation, short enough to wait out.
const QString kOrderSeconds = u"90"_s;
const QString kRules = u"I accept the house rules"_s;
// Across the middle of the signature pad, a zigzag this wide and high.
constexpr int kStrokeWidth = 280;
constexpr int kStrokeHeight = 40;
constexpr int kStrokePoints = 8;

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
  QString authority_;
  KioskWalk walk_{desktop_, kiosk_, screenshotFolder(u"booking"_s)};
  QString printOutput_ = qEnvironmentVariable("KIOSK_PRINT_OUTPUT");

  bool reach(const QString& page, const QString& shot, int timeoutMs = 20000) {
    return walk_.reach(page, shot, timeoutMs);
  }

  // A signature: pressed, drawn across the pad in a zigzag and released.
  bool sign() {
    const std::optional<ControlPlace> pad = walk_.place({u"Sign here with your finger"_s});
    if (!pad) {
      return false;
    }
    const QPoint start = pad->shown.center() - QPoint(kStrokeWidth / 2, -kStrokeHeight / 2);
    QList<QPoint> stroke;
    for (int step = 0; step < kStrokePoints; ++step) {
      stroke.append(start +
                    QPoint(step * kStrokeWidth / (kStrokePoints - 1), step % 2 == 0 ? 0 : -kStrokeHeight));
    }
    return desktop_.drag(stroke);
  }

  // The house rules' one link in their checkbox's label, as the screen shows it now.
  bool tapTheRulesLink() {
    const std::optional<ControlPlace> label = walk_.place(checkboxLabel(kRules));
    if (!label) {
      return false;
    }
    const QList<QRect> links =
        drawnLinks(desktop_.stillScreen(std::chrono::seconds(20)), label->shown, kLinkColour);
    return links.size() == 1 && walk_.tap(links.first().center());
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY2(desktop_.start(1280, 800), qPrintable(desktop_.error()));
    QVERIFY(!printOutput_.isEmpty());
    QVERIFY(trustTheSystemStoreInTheWebEngine());
    authority_ = startBookingDemo(platform_, {u"--order-expiry"_s, kOrderSeconds, u"--pairing-delay"_s,
                                              u"1500"_s, u"--app-key"_s, kAppKey});
    QVERIFY(!authority_.isEmpty());
    QVERIFY(startInstalledKiosk(kiosk_, installation_.path(), desktop_.environment(), authority_, kAppKey,
                                {u"--kiosk=1"_s}));
  }

  void cleanupTestCase() {
    stopInstalledKiosk(kiosk_);
    platform_.kill();
    platform_.waitForFinished();
  }

  void aVisitorBooksAVisitAndGetsTheTicketPrinted() {
    const int printedBefore = static_cast<int>(printedTicketFiles(printOutput_).size());
    QVERIFY2(reach(PairingPage::routeName(), u"01_pairing"_s, 30000), walk_.log().constData());
    QVERIFY2(reach(ResourceSelectionPage::routeName(), u"02_resources"_s, 30000), walk_.log().constData());

    QVERIFY2(toTheHosts(walk_, u"03"_s), qPrintable(walk_.error()));
    // Before the search the list leads with a host whom the search leaves out.
    QVERIFY2(walk_.place({u"Ada Lovelace"_s}).has_value(), qPrintable(walk_.error()));
    QVERIFY2(walk_.typeInto(u"Search"_s, u"gra"_s), qPrintable(walk_.error()));
    // The search's pause and its answer: another host leads the list, and the list has come to rest.
    QVERIFY2(walk_.gone({u"Ada Lovelace"_s}), qPrintable(walk_.error()));
    QVERIFY(!walk_.still(u"05_host_found"_s).isNull());
    QVERIFY2(walk_.tap({u"Grace Hopper"_s}), qPrintable(walk_.error()));
    QVERIFY2(reach(FormsPage::routeName(), u"06_forms"_s), walk_.log().constData());

    QVERIFY2(walk_.typeInto(u"Your name"_s, u"Ada Visitor"_s), qPrintable(walk_.error()));
    QVERIFY2(walk_.tap(tickBox(kRules)), qPrintable(walk_.error()));
    QVERIFY2(tapTheRulesLink(), qPrintable(walk_.error()));
    QVERIFY2(walk_.reachWebPage(u"07_house_rules"_s), walk_.log().constData());
    QVERIFY2(walk_.tap({u"Back"_s}), qPrintable(walk_.error()));
    QVERIFY2(reach(FormsPage::routeName(), u"08_forms_again"_s), walk_.log().constData());
    QVERIFY2(walk_.typeInto(u"Mobile number"_s, u"4915123456789"_s), qPrintable(walk_.error()));
    QVERIFY2(walk_.scrollTo({u"Proceed"_s}), qPrintable(walk_.error()));
    QVERIFY2(walk_.tap({u"Proceed"_s}), qPrintable(walk_.error()));
    QVERIFY2(reach(PersonalizationPage::routeName(), u"09_personalization"_s), walk_.log().constData());

    QVERIFY2(walk_.typeInto(u"Purpose of your visit"_s, u"A meeting"_s), qPrintable(walk_.error()));
    QVERIFY2(walk_.tap({u"Proceed"_s}), qPrintable(walk_.error()));
    QVERIFY2(reach(DocumentSignaturePage::routeName(), u"10_document"_s), walk_.log().constData());
    QVERIFY2(sign(), qPrintable(walk_.error() + desktop_.error()));
    QVERIFY2(walk_.scrollTo({u"Sign & agree"_s}), qPrintable(walk_.error()));
    QVERIFY2(walk_.tap({u"Sign & agree"_s}), qPrintable(walk_.error()));
    QVERIFY2(reach(CheckoutConfirmationPage::routeName(), u"11_confirmation"_s), walk_.log().constData());
    QVERIFY2(walk_.tap({u"Confirm"_s}), qPrintable(walk_.error()));
    QVERIFY2(reach(SuccessPage::routeName(), u"12_success"_s), walk_.log().constData());

    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(printedTicketFiles(printOutput_).size()), printedBefore + 1,
                              30000);
    const QStringList served = pdfPageSummaries(servedTicket(authority_));
    QVERIFY(!served.isEmpty());
    const QString printed = QDir(printOutput_).filePath(printedTicketFiles(printOutput_).first());
    QTRY_VERIFY_WITH_TIMEOUT(!pdfPageSummaries(printed).isEmpty(), 20000);
    QCOMPARE(pdfPageSummaries(printed), served);

    // After its countdown the success page leaves the first page alone on the stack.
    QVERIFY2(reach(ResourceSelectionPage::routeName(), u"13_back_to_start"_s, 40000),
             walk_.log().constData());
    QVERIFY2(kiosk_.state() == QProcess::Running, walk_.log().constData());
  }

  // Home on the time page: the first page, and nothing after it.
  void homeOnTheTimePageEndsOnTheFirstPage() {
    QVERIFY2(reach(ResourceSelectionPage::routeName(), u"20_home_start"_s, 60000), walk_.log().constData());
    QVERIFY2(toTheDurations(walk_, u"20_home"_s), qPrintable(walk_.error()));
    QVERIFY2(walk_.tap({u"Home"_s}), qPrintable(walk_.error()));
    QVERIFY2(reach(ReturnToStartDialog::routeName(), u"20_home_asks"_s), walk_.log().constData());
    QVERIFY2(walk_.tap({u"Back to Start"_s}), qPrintable(walk_.error()));
    QVERIFY2(reach(ResourceSelectionPage::routeName(), u"20_home_first_page"_s), walk_.log().constData());
    QVERIFY2(walk_.staysPut(), walk_.log().constData());
  }

  // An order that expires while the visitor is on the forms page ends the walk on the first page.
  void anOrderExpiringOnTheFormsPageEndsOnTheFirstPage() {
    QVERIFY2(reach(ResourceSelectionPage::routeName(), u"30_expiry_start"_s, 60000), walk_.log().constData());
    QVERIFY2(toTheHosts(walk_, u"30_expiry"_s), qPrintable(walk_.error()));
    QVERIFY2(walk_.tap({u"Ada Lovelace"_s}), qPrintable(walk_.error()));
    QVERIFY2(reach(FormsPage::routeName(), u"30_expiry_forms"_s), walk_.log().constData());
    QVERIFY2(reach(ResourceSelectionPage::routeName(), u"30_expiry_first_page"_s,
                   (kOrderSeconds.toInt() + 10) * 1000),
             walk_.log().constData());
    QVERIFY2(walk_.staysPut(), walk_.log().constData());
  }
};

QTEST_GUILESS_MAIN(BookingWalkE2eTest)
#include "booking_walk_e2e_test.moc"
