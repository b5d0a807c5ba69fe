// How long a ticket takes from printDocument to the job accepted by the print queue, how much of it
// is rendering, and the peak memory of a 10-page print; next to a bare QPdfDocument render and
// QPrinter print of the same file, measured in the same run. Needs the tests' print queue
// (tests/support/print_queue.sh start <folder>), the test host names and a Secret Service:
// the run-print-bench target sets all three up.
#include "core/services/print/pdf_pages.h"
#include "core/services/print/system_printer.h"
#include "state/print/printer_controller.h"

#include "support/fake_platform/fake_platform.h"
#include "support/run_task.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int rounds = 7;
const QString kQueue = u"KioskPDF"_s;

double medianMs(std::vector<qint64> nanoseconds) {
  std::sort(nanoseconds.begin(), nanoseconds.end());
  return double(nanoseconds[nanoseconds.size() / 2]) / 1e6;
}

qint64 timed(const std::function<void()>& work) {
  QElapsedTimer clock;
  clock.start();
  work();
  return clock.nsecsElapsed();
}

// The peak resident memory since the last reset, in MB (Linux).
double peakMb() {
  QFile status(u"/proc/self/status"_s);
  status.open(QIODevice::ReadOnly);
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) {
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
  }
  return 0;
}

void resetPeak() {
  QFile clear(u"/proc/self/clear_refs"_s);
  if (clear.open(QIODevice::WriteOnly)) {
    clear.write("5");
  }
}

QString written(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
  QFile file(folder.filePath(name));
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return file.fileName();
}

// The baseline: QtPdf renders each page at the same resolution and Qt's own CUPS engine prints it.
void barePrint(const QString& path) {
  QPdfDocument document;
  document.load(path);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(kQueue);
  printer.setFullPage(true);
  printer.setResolution(PdfPages::printResolution(kQueue));
  printer.setPageSize(QPageSize(document.pagePointSize(0), QPageSize::Point));
  QPainter painter(&printer);
  for (int page = 0; page < document.pageCount(); ++page) {
    if (page > 0) {
      printer.newPage();
    }
    const QImage image = PdfPages::render(document, page, printer.resolution());
    painter.drawImage(QRectF(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size()), image);
  }
  painter.end();
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  if (!choosePrinter(listSystemPrinters())) {
    std::fprintf(stderr, "no print queue takes jobs: run tests/support/print_queue.sh start <folder>\n");
    return 1;
  }
  TestTls::trustTestCa();
  FakePlatformServer server;
  if (!server.start()) {
    std::fprintf(stderr, "the fake platform did not start\n");
    return 1;
  }
  FakePlatform platform(server);
  TestServices services(u"WEB_AUTHORITY_EU_CLOUD=%1\n"_s.arg(server.authority()));
  auto controller = std::make_shared<PrinterController>(services.services(), HttpClientSettings{},
                                                        std::make_unique<PrinterConnectorService>());
  QTemporaryDir folder;
  const QByteArray onePage = FakePlatform::makeTicketPdf(u"Ticket"_s);
  const QByteArray tenPages = FakePlatform::makeTicketPdf(u"Ticket"_s, 10);
  const QString onePagePath = written(folder, u"one.pdf"_s, onePage);
  const QString tenPagesPath = written(folder, u"ten.pdf"_s, tenPages);

  JsonApiClient api(services.services(), HttpClientSettings{});
  std::vector<qint64> holder, download, printing, rendering, bare;
  for (int round = 0; round < rounds; ++round) {
    platform.ticketPdf = onePage;
    holder.push_back(timed([&] { runTask(controller->printDocument(u"12"_s, u"7"_s)); }));
    if (controller->state().status != StateStatus::success) {
      std::fprintf(stderr, "the ticket was not printed\n");
      return 1;
    }
    download.push_back(timed([&] { runTask(api.fetchPdfDocument(u"12"_s, u"7"_s)); }));
    printing.push_back(timed([&] { PdfPages::print(onePagePath, kQueue); }));
    QPdfDocument document;
    PdfPages::load(document, onePagePath);
    rendering.push_back(timed([&] { PdfPages::render(document, 0, PdfPages::printResolution(kQueue)); }));
    bare.push_back(timed([&] { barePrint(onePagePath); }));
  }

  platform.ticketPdf = tenPages;
  resetPeak();
  runTask(controller->printDocument(u"12"_s, u"7"_s));
  const double holderPeak = peakMb();
  resetPeak();
  barePrint(tenPagesPath);
  const double barePeak = peakMb();

  const double holderMs = medianMs(holder);
  const double renderMs = medianMs(rendering);
  std::printf("one-page A6 ticket at %d dpi, printDocument to job accepted (median of %d):\n",
              PdfPages::printResolution(kQueue), rounds);
  std::printf("  holder (download, render, spool, submit): %8.1f ms, rendering %6.1f ms (%4.1f %%)\n", holderMs,
              renderMs, 100.0 * renderMs / holderMs);
  std::printf("    of which the download alone %8.1f ms, render + spool + submit alone %8.1f ms\n",
              medianMs(download), medianMs(printing));
  std::printf("  baseline (QPdfDocument render + QPrinter):%8.1f ms\n", medianMs(bare));
  std::printf("peak resident memory during a 10-page print:\n");
  std::printf("  holder:   %6.1f MB\n  baseline: %6.1f MB\n", holderPeak, barePeak);
  return 0;
}
