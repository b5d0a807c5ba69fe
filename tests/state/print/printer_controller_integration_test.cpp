/*
 * Prints tickets through PrinterController on a real CUPS queue whose output is written as PDF
 * files to a folder. A print downloads the ticket from the test server, keeps it in a cache folder
 * for a while and hands it to the queue, so the tests look at three places: the controller's
 * state, the printed files and the cache. The queue exists outside this process and outlives a
 * test, which is why init() restores it and empties both folders. Its name, scheduler, script and
 * output folder come from environment variables.
 */
#include "state/print/printer_controller.h"

#include "support/fake_platform/fake_platform.h"
#include "support/pdf_page_summary.h"
#include "support/run_task.h"
#include "support/test_bed.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// QTest needs both types known to the meta type system before they can be columns of a data table
// and be read with QFETCH.
Q_DECLARE_METATYPE(FakeAnswer)
Q_DECLARE_METATYPE(std::optional<ErrorType>)

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The build folder's own queue on the tests' own scheduler.
const QString kQueue = qEnvironmentVariable("KIOSK_PRINT_QUEUE_NAME");

// A single retry after 1 ms, so a failing download ends quickly instead of slowing down the tests.
HttpClientSettings quickSettings() {
  HttpClientSettings settings;
  settings.retryDelays = {1ms};
  return settings;
}

// The test's print queue, changed through the same script that set it up for the test.
void queue(const QString& command) {
  QProcess script;
  // The script takes the command first and the scheduler second. It gets up to 20 seconds, and its
  // error output becomes the message of a failed test.
  script.start(qEnvironmentVariable("KIOSK_PRINT_QUEUE"),
               {command, qEnvironmentVariable("KIOSK_PRINT_SCHEDULER")});
  QVERIFY(script.waitForFinished(20000));
  QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());
}

QString outputFolder() {
  return qEnvironmentVariable("KIOSK_PRINT_OUTPUT");
}

// Sorted by name, so the list is the same on each call whatever order the file system gives.
QStringList printedFiles() {
  return QDir(outputFolder()).entryList({u"*job_*.pdf"_s}, QDir::Files, QDir::Name);
}

// Has to name the folder in which the product keeps its downloaded tickets; with any other folder
// the checks for an empty cache would prove nothing.
QString ticketCache() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/file_cache"_s;
}

QStringList cachedTickets() {
  return QDir(ticketCache()).entryList(QDir::Files);
}

// The queue's file once cups-pdf has written it: it takes the job first and fills the file after.
QStringList printedPages(const QString& name) {
  const QString path = QDir(outputFolder()).absoluteFilePath(name);
  // Each poll reads the file again into this list. An empty summary counts as not ready yet, and
  // after 20 seconds without pages the result is an empty list.
  QStringList pages;
  return QTest::qWaitFor([&] { return !(pages = pdfPageSummaries(path)).isEmpty(); }, 20000) ? pages
                                                                                             : QStringList();
}

// The printer the controller is expected to build from the system's queue; the address is the
// cups-pdf scheme followed by the queue's name.
PrinterDeviceModel kioskQueue() {
  return PrinterDeviceModel{
      PrinterConnectionType::usb, PrinterSourceType::others, kQueue, std::nullopt, std::nullopt,
      u"cups-pdf:/"_s + kQueue};
}

} // namespace

class PrinterControllerIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  QList<PrinterState> heard_;

  // The search time only matters for a discovery, so the test of the discovery passes a short one
  // and the others keep the default.
  std::shared_ptr<PrinterController> makeController(std::chrono::milliseconds searchTime = 8100ms) {
    auto controller = std::make_shared<PrinterController>(
        bed_.services().services(), quickSettings(), std::make_unique<PrinterConnectorService>(searchTime));
    connect(controller.get(), &PrinterController::stateChanged, this,
            [this](const PrinterState&, const PrinterState& current) { heard_.append(current); });
    return controller;
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(bed_.start());
    // An empty path would make QDir mean the working directory, which init() would then delete
    // recursively. A failure here keeps the tests from running at all.
    QVERIFY(!outputFolder().isEmpty());
    QVERIFY(!kQueue.isEmpty());
  }

  void init() {
    QVERIFY(bed_.reset());
    heard_.clear();
    // Adding undoes a removal by the test before, accepting undoes a rejection. The order matters,
    // since only an existing queue can accept jobs.
    queue(u"add"_s);
    queue(u"accept"_s);
    // Old files are removed because the tests expect exactly one printed file.
    QDir(outputFolder()).removeRecursively();
    QDir().mkpath(outputFolder());
    QDir(ticketCache()).removeRecursively();
  }

  void theQueueIsSelectedAtStart() {
    auto controller = makeController();
    // Polled, since the queue may be found only after the constructor has returned.
    QTRY_COMPARE(controller->state(), PrinterState::update(kioskQueue(), {}, false, StateStatus::initial));
  }

  void printsEveryPageOnTheSystemQueue_data() {
    QTest::addColumn<int>("pages");
    QTest::newRow("one page") << 1;
    QTest::newRow("three pages") << 3;
  }

  void printsEveryPageOnTheSystemQueue() {
    QFETCH(int, pages);
    // Replaces the ticket the server hands out, so the printed result can be compared with the
    // very same bytes.
    bed_.platform().ticketPdf = FakePlatform::makeTicketPdf(u"Ticket"_s, pages);
    auto controller = makeController();
    runTask(controller->printDocument(u"12"_s, u"7"_s));

    QCOMPARE(controller->state(), PrinterState::update(kioskQueue(), {}, false, StateStatus::success));
    // One state comes before the print's own two, so the request is the second of three.
    QTRY_COMPARE(heard_.size(), 3);
    QCOMPARE(heard_[1].status, StateStatus::request);
    // Success means the queue took the job, not that the file exists: the printing goes on in
    // another process, hence the long wait.
    QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), 1, 20000);
    // The ticket as the server made it: its pages, their paper and their text.
    QCOMPARE(printedPages(printedFiles().first()), pdfPageSummaries(bed_.platform().ticketPdf));
    QCOMPARE(cachedTickets(), QStringList());
  }

  // Each failure ends in a failure state, leaves no ticket behind and prints nothing; the next print
  // works again.
  void aFailedPrintLeavesNothingBehind_data() {
    QTest::addColumn<FakeAnswer>("download");
    QTest::addColumn<bool>("rejecting");
    // None: the web client's own error for the status.
    QTest::addColumn<std::optional<ErrorType>>("error");
    const QByteArray pdf = FakePlatform::makeTicketPdf(u"Ticket"_s);
    QTest::newRow("not found") << FakeAnswer::errors(404, {QJsonObject{{u"title"_s, u"Gone"_s}}}) << false
                               << std::optional<ErrorType>();
    // The status is 200, so only a look at the content can tell that this is not a ticket.
    QTest::newRow("an HTML page") << FakeAnswer::raw(200, "<html><body>Oops</body></html>", "text/html")
                                  << false << std::optional(ErrorType::failedToPrint);
    // Starts like a real PDF and has the right content type, but half of its bytes are missing.
    QTest::newRow("a cut-off PDF") << FakeAnswer::raw(200, pdf.left(pdf.size() / 2), "application/pdf")
                                   << false << std::optional(ErrorType::failedToPrint);
    // The download is complete here, so the failure can only come from handing the job over.
    QTest::newRow("a queue that rejects jobs")
        << FakeAnswer::raw(200, pdf, "application/pdf") << true << std::optional(ErrorType::failedToPrint);
  }

  void aFailedPrintLeavesNothingBehind() {
    QFETCH(FakeAnswer, download);
    QFETCH(bool, rejecting);
    QFETCH(std::optional<ErrorType>, error);
    auto controller = makeController();
    // The queue is the printer before it starts refusing jobs.
    QTRY_COMPARE(controller->state().printer, kioskQueue());
    // Used for one request only; the second print below gets the platform's normal ticket again.
    bed_.server().enqueue("GET", u"/files/ticket.pdf"_s, download);
    if (rejecting) {
      queue(u"reject"_s);
    }
    runTask(controller->printDocument(u"12"_s, u"7"_s));

    const PrinterState failed = controller->state();
    QCOMPARE(failed.status, StateStatus::failure);
    QVERIFY(failed.errors && !failed.errors->isEmpty());
    // The type is optional: in the "not found" row none is expected, in the other rows
    // failedToPrint.
    QCOMPARE(failed.errors->first().type, error);
    QCOMPARE(failed.printer, kioskQueue());
    QCOMPARE(cachedTickets(), QStringList());

    // Needed after the rejecting row and without effect for the others, whose queue still accepts
    // jobs.
    queue(u"accept"_s);
    runTask(controller->printDocument(u"12"_s, u"7"_s));
    QCOMPARE(controller->state().status, StateStatus::success);
    // Counts the files of both prints: one file means that the failed print produced nothing.
    QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), 1, 20000);
    QCOMPARE(printedPages(printedFiles().first()).size(), 1);
    QCOMPARE(cachedTickets(), QStringList());
  }

  void aQueueAddedAfterStartIsUsed() {
    queue(u"remove"_s);
    auto controller = makeController();
    QCOMPARE(controller->state().printer, std::nullopt);

    // The controller already exists and has no printer, so the print itself has to look for the
    // queue again.
    queue(u"add"_s);
    runTask(controller->printDocument(u"12"_s, u"7"_s));
    QCOMPARE(controller->state(), PrinterState::update(kioskQueue(), {}, false, StateStatus::success));
    QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), 1, 20000);
  }

  void withoutAnyQueueThePrintFailsWithoutDownloading() {
    queue(u"remove"_s);
    auto controller = makeController();
    // Drops the requests made so far, so the count below covers the print alone.
    bed_.server().clearRequests();
    runTask(controller->printDocument(u"12"_s, u"7"_s));
    QCOMPARE(
        controller->state(),
        PrinterState::failure(std::nullopt, {}, {ErrorModel::local(ErrorType::noConnectedPrinter)}, false));
    QCOMPARE(bed_.server().requests().size(), 0);
  }

  void aDiscoveryFindsNothingAndKeepsThePrinter() {
    // Short enough to wait for the end of the search, yet long enough to see the scanning state
    // first.
    auto controller = makeController(50ms);
    QTRY_COMPARE(controller->state().printer, kioskQueue());
    runTask(controller->startDiscovery());
    // The task ends while the search is still running, so isScanning is true here and turns false
    // after about 50 ms.
    QCOMPARE(controller->state(), PrinterState::update(kioskQueue(), {}, true, StateStatus::initial));
    QTRY_COMPARE(controller->state().isScanning, false);
    QCOMPARE(controller->state(), PrinterState::update(kioskQueue(), {}, false, StateStatus::initial));
  }

  // A test that removed the queue may be the last or the only one of a run, and init() does not
  // come again after it.
  void cleanupTestCase() { queue(u"add"_s); }
};

QTEST_MAIN(PrinterControllerIntegrationTest)
#include "printer_controller_integration_test.moc"
