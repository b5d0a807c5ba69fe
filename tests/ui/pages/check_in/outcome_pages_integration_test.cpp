/*
 * Runs the success and failure pages through printing, countdown and the return to the first
 * route. A test sets the panel and waits for the printer state with startWith, pushes the page
 * with open, checks what it shows and lets countdownEnds move the clock until the page is gone.
 * The queue, the output folder and the fake server are shared by all tests, so init puts them back
 * before it builds a new app. Waits for downloads and prints run in real time, while the countdown
 * follows the manual clock.
 */
#include "core/async/spawn.h"
#include "state/check_in/check_in_controller.h"
#include "state/print/printer_controller.h"
#include "state/session/session_controller.h"
#include "support/manual_clock.h"
#include "support/notification_counter.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/error_snack_bar.h"
#include "ui/pages/check_in/check_in_failure_page.h"
#include "ui/pages/check_in/outcome_view.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/check_in/ticket_printing.h"
#include "ui/pages/settings/settings_code_input_page.h"

#include <QDir>
#include <QPdfDocument>
#include <QProcess>
#include <QSet>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// addColumn and QFETCH look the column's type up in Qt's meta-type system.
Q_DECLARE_METATYPE(ErrorType)

namespace {

const QString kTemplate = u"template-7"_s;

// The test's print queue, changed through the same script that set it up for the test.
void queue(const QString& command) {
  // The script gets the command first and the scheduler second, both as plain arguments without a
  // shell. A timeout or a non-zero exit marks the running test as failed, with the script's error
  // output as the message in the latter case. QVERIFY returns from this helper only, not from its
  // caller.
  QProcess script;
  script.start(qEnvironmentVariable("KIOSK_PRINT_QUEUE"),
               {command, qEnvironmentVariable("KIOSK_PRINT_SCHEDULER")});
  QVERIFY(script.waitForFinished(20000));
  QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());
}

QString outputFolder() {
  return qEnvironmentVariable("KIOSK_PRINT_OUTPUT");
}

QStringList printedFiles() {
  return QDir(outputFolder()).entryList({u"*job_*.pdf"_s}, QDir::Files, QDir::Name);
}

// cups-pdf writes its file after the queue took the job, and it stays empty for a moment.
bool aWholePdfWasPrinted() {
  // Polls with the event loop running for up to 20 seconds. A file that is still empty or half
  // written does not load, so it counts as not there yet and is tried again. Exactly one file with
  // one page is accepted; a second file keeps the answer false until the time is up.
  return QTest::qWaitFor(
      [] {
        const QStringList files = printedFiles();
        if (files.size() != 1) {
          return false;
        }
        QPdfDocument document;
        return document.load(QDir(outputFolder()).absoluteFilePath(files.first())) ==
                   QPdfDocument::Error::None &&
               document.pageCount() == 1;
      },
      20000);
}

// The panel names a ticket document on the tile of resource "r1" when asked to.
DisplayPanel panelWith(bool withTemplate, bool allowInteraction) {
  // The tile's resource is the one bookingWithTicket() books, so withTemplate alone decides
  // whether that booking has a document to print. The organization's name is set for the check-out
  // message.
  DisplayPanel panel;
  panel.id = u"panel-1"_s;
  panel.organization = Organization{};
  panel.organization->name = u"Stadtbibliothek"_s;
  panel.allowInteraction = allowInteraction;
  DisplayItem tile;
  tile.id = u"tile-1"_s;
  tile.resourceId = u"r1"_s;
  if (withTemplate) {
    tile.documentTemplateId = kTemplate;
  }
  panel.widgets = {tile};
  return panel;
}

// The queue ticket makes the pages show a ticket and makes the failure page speak of a "ticket"
// rather than a "badge".
BookingOrder bookingWithTicket() {
  BookingOrder booking;
  booking.id = u"b-1"_s;
  booking.number = u"N-1"_s;
  Resource resource;
  resource.id = u"r1"_s;
  booking.resource = resource;
  booking.queueTicket = QueueTicket{u"A17"_s};
  return booking;
}

// The scan meta is there but empty, so the error carries no time of the earlier scan.
ErrorModel alreadyScanned() {
  ErrorModel error = ErrorModel::local(ErrorType::scanAlreadyScanned);
  error.scanMeta = ScanMeta{};
  return error;
}

} // namespace

// The success and the failure page with the real holders, the fake platform and the real print
// queue. The pages' clock is moved by hand, so a countdown ends at the next tick.
class OutcomePagesIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  // One clock serves all tests and is not set back between them, so its time only moves forward
  // during the run.
  ManualClock clock_{
      std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now())};
  // Declared after the bed and the clock it is built from, so it is destroyed before them.
  std::unique_ptr<TestApp> app_;

  // The first route, then the page over it as the flows push it.
  template <typename Page> Page* open(const PageRoute& route) {
    // The blank root is named "/", the name countdownEnds() looks for. The page goes directly over
    // it, which gives depth 2.
    app_->navigator().push(new QWidget, u"/"_s);
    QWidget* page = app_->navigator().pushAndRemoveUntilFirst(route);
    app_->window().show();
    // Null when the route built another kind of page; callers that use the result check it first.
    auto* typed = qobject_cast<Page*>(page);
    return typed;
  }

  // Waits until the printer state agrees with the queue before a page opens, because the page's
  // first texts depend on whether it can print.
  void startWith(const DisplayPanel& panel, bool withPrinter = true) {
    app_->context().session()->updateDisplay(panel);
    QTRY_COMPARE(app_->context().printer()->state().printer.has_value(), withPrinter);
  }

  // 60 seconds outlast the longest countdown expected here, 15 seconds. The page leaves on its
  // next real tick, hence the retrying comparison.
  void countdownEnds() {
    clock_.advance(60s);
    QTRY_COMPARE(app_->navigator().depth(), 1);
    QCOMPARE(app_->navigator().topName(), u"/"_s);
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(bed_.start());
    // init() deletes this folder recursively, and an empty path would make QDir stand for the
    // working directory. A failure here keeps the tests from running at all.
    QVERIFY(!outputFolder().isEmpty());
  }

  void init() {
    // One test removes the queue, so it is added again before each test. The app comes last in
    // this method, when the queue, the server and the folder are ready.
    queue(u"add"_s);
    queue(u"accept"_s);
    QVERIFY(bed_.reset());
    bed_.platform().ticketPdf = FakePlatform::makeTicketPdf(u"Ticket"_s);
    QDir(outputFolder()).removeRecursively();
    QDir().mkpath(outputFolder());
    app_ = std::make_unique<TestApp>(bed_.environment(), &clock_);
  }

  void cleanup() { app_.reset(); }

  // Leaves a queue behind even if the last test took it away.
  void cleanupTestCase() { queue(u"add"_s); }

  void theSuccessPageReturnsToTheFirstRouteAfterItsCountdown_data() {
    QTest::addColumn<bool>("isCheckIn");
    QTest::addColumn<bool>("allowInteraction");
    QTest::addColumn<QString>("label");
    // Neither row has a document, so nothing delays the countdown. Check-out starts at 5 seconds,
    // the interactive check-in at 15.
    QTest::newRow("check-out") << false << false << u"Back to Start (05)"_s;
    QTest::newRow("check-in without document, interactive") << true << true << u"Back to Start (15)"_s;
  }

  void theSuccessPageReturnsToTheFirstRouteAfterItsCountdown() {
    QFETCH(bool, isCheckIn);
    QFETCH(bool, allowInteraction);
    QFETCH(QString, label);
    startWith(panelWith(false, allowInteraction));
    auto* page =
        open<SuccessPage>(SuccessPage::route(app_->context(), bookingWithTicket(), nullptr, isCheckIn));
    QVERIFY(page);
    QCOMPARE(page->backButton()->label(), label);
    QCOMPARE(page->printing().isCountingDown(), true);
    QCOMPARE(page->outcome()->isPrintingShown(), false);
    QCOMPARE(page->outcome()->isTicketShown(), isCheckIn);
    QCOMPARE(page->outcome()->title(),
             isCheckIn ? u"Successfully checked in"_s : u"Successfully checked-out"_s);

    // Two seconds are less than the shorter countdown of 5, so the label has to change while the
    // page stays.
    clock_.advance(2s);
    QTRY_VERIFY(page->backButton()->label() != label);
    QCOMPARE(app_->navigator().topName(), SuccessPage::routeName());
    QCOMPARE(bed_.server().requestsTo("GET", u"/files/ticket.pdf"_s).size(), 0);
    countdownEnds();
  }

  // A page that something covers does not take the terminal away from under it; it leaves once it is
  // on top again.
  void aCoveredPageLeavesOnlyOnceItIsOnTopAgain() {
    startWith(panelWith(false, false));
    open<SuccessPage>(SuccessPage::route(app_->context(), bookingWithTicket(), nullptr, false));
    app_->navigator().push(new QWidget, SettingsCodeInputPage::routeName());
    clock_.advance(60s);
    // Two ticks: the covered page must not leave on either.
    QTest::qWait(static_cast<int>(2 * std::chrono::milliseconds(TicketPrinting::kTick).count()));
    // The first route, the success page and the settings page over it are all still there,
    // although the countdown is long past.
    QCOMPARE(app_->navigator().depth(), 3);
    app_->navigator().pop();
    QTRY_COMPARE(app_->navigator().depth(), 1);
  }

  // The flow's failures while the page is shown are the error routing's: here, one notification.
  void aFailureOfTheFlowGoesToTheErrorRouting() {
    startWith(panelWith(false, false));
    bed_.platform().addBooking(u"b-1"_s, u"!TIXb1"_s, u"ada@example.com"_s);
    // The server knows the booking but answers its scan as invalid, which drives the flow into
    // failure.
    bed_.platform().scanStatus = u"invalid"_s;
    AppContext& context = app_->context();
    auto flow = std::make_shared<CheckInController>(Resource{}, context.session(), context.services(),
                                                    HttpClientSettings{});
    NotificationCounter notifications(app_->window());
    auto* page = open<SuccessPage>(SuccessPage::route(context, bookingWithTicket(), flow, false));
    QVERIFY(page);
    CheckInFlags flags;
    flags.allowCheckIn = true;
    flags.checkInAll = true;
    // The task runs on by itself; its outcome is read from the flow's state, which the page was
    // given as well. The page must be open first, since the test is about a failure that happens
    // while it is shown.
    spawn(flow->checkInWithCode(u"!TIXb1"_s, flags));
    QTRY_COMPARE_WITH_TIMEOUT(flow->state().status, StateStatus::failure, 20000);
    QTRY_COMPARE(notifications.count(), 1);
    QCOMPARE(app_->navigator().topName(), SuccessPage::routeName());
    flow->close();
    countdownEnds();
  }

  void aCheckInPrintsItsTicketIntoTheQueueAndCountsDownAfterwards() {
    startWith(panelWith(true, false));
    // The check-in argument is left at its default, and the panel has a template, so opening the
    // page starts the print.
    auto* page = open<SuccessPage>(SuccessPage::route(app_->context(), bookingWithTicket(), nullptr));
    QVERIFY(page);
    QCOMPARE(page->outcome()->isPrintingShown(), true);
    QCOMPARE(page->outcome()->printingTitle(), u"Your visitor badge is printing"_s);
    // The countdown is held back while the print runs; otherwise the page could leave before the
    // visitor has the badge.
    QCOMPARE(page->printing().isCountingDown(), false);

    QTRY_COMPARE_WITH_TIMEOUT(app_->context().printer()->state().status, StateStatus::success, 20000);
    QTRY_COMPARE(page->printing().isCountingDown(), true);
    QCOMPARE(page->outcome()->isPrintingShown(), false);
    QCOMPARE(page->outcome()->title(), u"Visitor badge is printed"_s);
    QVERIFY(aWholePdfWasPrinted());
    countdownEnds();
    // Counted again after the page has left, to show that leaving prints no second copy.
    QCOMPARE(printedFiles().size(), 1);
  }

  // The print fails before the page is up; the countdown goes at once and the visitor is told why.
  void withoutPrinterACheckInCountsDownAtOnceAndSaysThePrintFailed() {
    // Has to happen before startWith, which then expects the app to have no printer.
    queue(u"remove"_s);
    startWith(panelWith(true, false), false);
    NotificationCounter notifications(app_->window());
    auto* page = open<SuccessPage>(SuccessPage::route(app_->context(), bookingWithTicket(), nullptr));
    QVERIFY(page);
    QTRY_COMPARE(page->printing().isCountingDown(), true);
    QCOMPARE(page->outcome()->isPrintingShown(), false);
    QCOMPARE(page->outcome()->title(), u"Visitor badge is failed to print"_s);
    QTRY_COMPARE(notifications.count(), 1);
    // Without a printer the document is not even downloaded.
    QCOMPARE(bed_.server().requestsTo("GET", u"/files/ticket.pdf"_s).size(), 0);
    countdownEnds();
  }

  void theFailurePageOffersAReprintOnlyForAnAlreadyCheckedInTicket_data() {
    QTest::addColumn<ErrorType>("type");
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<bool>("isCheckIn");
    QTest::addColumn<bool>("offered");
    // The only row that offers a reprint. Each row below changes one of its three conditions, so a
    // failing row points to the condition that was ignored.
    QTest::newRow("already checked in") << ErrorType::scanAlreadyScanned << true << true << true;
    QTest::newRow("too early") << ErrorType::scanTooEarly << true << true << false;
    QTest::newRow("no template") << ErrorType::scanAlreadyScanned << false << true << false;
    QTest::newRow("check-out") << ErrorType::scanAlreadyScanned << true << false << false;
  }

  void theFailurePageOffersAReprintOnlyForAnAlreadyCheckedInTicket() {
    QFETCH(ErrorType, type);
    QFETCH(bool, withTemplate);
    QFETCH(bool, isCheckIn);
    QFETCH(bool, offered);
    startWith(panelWith(withTemplate, true));
    auto* page = open<CheckInFailurePage>(
        CheckInFailurePage::route(app_->context(), ErrorModel::local(type), bookingWithTicket(), isCheckIn));
    QVERIFY(page);
    // The button is not merely hidden when no reprint is offered: the page has none and returns
    // null.
    QCOMPARE(page->reprintButton() != nullptr, offered);
    if (offered) {
      QCOMPARE(page->reprintButton()->label(), u"Print ticket again"_s);
    }
    QCOMPARE(page->outcome()->title(), isCheckIn ? u"Check-in failed"_s : u"Check-out failed"_s);
    QCOMPARE(page->outcome()->isTicketShown(), true);
    // Unlike the success page with a document, this page counts down from the start, beginning at
    // 10 seconds.
    QCOMPARE(page->printing().isCountingDown(), true);
    QTRY_COMPARE(page->backButton()->label(), u"Back to Start (10)"_s);
    // Nothing prints by itself.
    QTest::qWait(50);
    QCOMPARE(bed_.server().requestsTo("GET", u"/files/ticket.pdf"_s).size(), 0);
    countdownEnds();
  }

  // The countdown goes on through every reprint, failed or not, so the page always leaves.
  void aFailedReprintShowsWhyOnceAndThePageStillLeaves() {
    startWith(panelWith(true, true));
    NotificationCounter notifications(app_->window());
    auto* page = open<CheckInFailurePage>(
        CheckInFailurePage::route(app_->context(), alreadyScanned(), bookingWithTicket(), true));
    QVERIFY(page && page->reprintButton());
    // The second round shows that a failed reprint can be repeated and is reported again: the
    // count must be 1 after the first round and 2 after the second. The clock stands still
    // meanwhile, so the 10 seconds do not run out.
    for (int attempt = 1; attempt <= 2; ++attempt) {
      // One answer is queued for each click. Its status is 200, so the download succeeds, but the
      // body is HTML and not a PDF, and the print has to fail on the content.
      bed_.server().enqueue("GET", u"/files/ticket.pdf"_s,
                            FakeAnswer::raw(200, "<html>Oops</html>", "text/html"));
      QTest::mouseClick(page->reprintButton(), Qt::LeftButton);
      // Compared without retrying: the page must show the printing as soon as the click has been
      // handled.
      QCOMPARE(page->outcome()->isPrintingShown(), true);
      QCOMPARE(page->outcome()->printingTitle(), u"Your visitor ticket is printing"_s);
      QCOMPARE(page->printing().isCountingDown(), true);
      QTRY_COMPARE_WITH_TIMEOUT(page->outcome()->isPrintingShown(), false, 20000);
      QCOMPARE(page->outcome()->title(), u"Visitor ticket is failed to print"_s);
      QCOMPARE(page->printing().isCountingDown(), true);
      QTRY_COMPARE(notifications.count(), attempt);
      QTest::qWait(100); // no second notification may follow within a while
      QCOMPARE(notifications.count(), attempt);
    }
    QCOMPARE(printedFiles().size(), 0);
    countdownEnds();
  }
};

// The pages are widgets, so the test needs a full QApplication.
QTEST_MAIN(OutcomePagesIntegrationTest)
#include "outcome_pages_integration_test.moc"
