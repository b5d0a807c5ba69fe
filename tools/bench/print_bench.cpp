// How long a ticket takes from printDocument to the job accepted by the print queue, the longest the
// event loop is held meanwhile, and the peak memory of a 10-page print; next to a bare cupsPrintFile
// of the same file and the ticket's download on its own, measured in the same run, in the
// application's event loop. Also how long making the printer holder holds the thread that makes it
// (the UI thread at start), next to an event loop's turn. Needs a print queue of its own
// (scripts/print_scheduler.sh, reached through CUPS_SERVER), the test host names and a Secret
// Service: the run-print-bench target sets all three up.
#include "bench_process.h"

#include "core/services/print/system_printer.h"
#include "state/print/printer_controller.h"

#include "support/fake_platform/fake_platform.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cups/cups.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int kRounds = 15;

double medianMs(std::vector<qint64> nanoseconds) {
  std::sort(nanoseconds.begin(), nanoseconds.end());
  return double(nanoseconds[nanoseconds.size() / 2]) / 1e6;
}

QString written(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
  QFile file(folder.filePath(name));
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return file.fileName();
}

// The baseline: the file handed to the queue by CUPS itself, with the queue's defaults.
bool barePrint(const QString& queueName, const QString& path) {
  const QByteArray queue = queueName.toLocal8Bit();
  const QByteArray file = QFile::encodeName(path);
  return cupsPrintFile(queue.constData(), file.constData(), "bench-ticket", 0, nullptr) > 0;
}

// The longest time between two turns of the event loop while it runs.
class StallWatch {
public:
  StallWatch() {
    QObject::connect(&tick_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, clock_.nsecsElapsed());
      clock_.start();
    });
    tick_.start(0);
    clock_.start();
  }
  qint64 longest() const { return longest_; }

private:
  QTimer tick_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

struct Rig {
  // The queue the holder prints on, which the baseline takes too.
  QString queue;
  std::shared_ptr<PrinterController> controller;
  JsonApiClient& api;
  FakePlatform& platform;
  QByteArray onePage;
  QByteArray tenPages;
  QString onePagePath;
  QString tenPagesPath;
};

QCoro::Task<bool> printed(Rig& rig) {
  co_await rig.controller->printDocument(u"12"_s, u"7"_s);
  co_return rig.controller->state().status == StateStatus::success;
}

QCoro::Task<int> measure(Rig& rig) {
  std::vector<qint64> holder, stall, download, bare;
  QElapsedTimer clock;
  rig.platform.ticketPdf = rig.onePage;
  // The first print sets up the client's connection and the queue's answer path.
  if (!co_await printed(rig)) {
    std::fprintf(stderr, "the ticket was not printed\n");
    co_return 1;
  }
  for (int round = 0; round < kRounds; ++round) {
    {
      const StallWatch watch;
      clock.start();
      if (!co_await printed(rig)) {
        std::fprintf(stderr, "the ticket was not printed\n");
        co_return 1;
      }
      holder.push_back(clock.nsecsElapsed());
      stall.push_back(watch.longest());
    }

    clock.start();
    const Result<QFileInfo> ticket = co_await rig.api.fetchPdfDocument(u"12"_s, u"7"_s);
    download.push_back(clock.nsecsElapsed());
    if (ticket.data) {
      QFile::remove(ticket.data->absoluteFilePath());
    }

    clock.start();
    if (!barePrint(rig.queue, rig.onePagePath)) {
      std::fprintf(stderr, "the bare print was refused: %s\n", cupsLastErrorString());
      co_return 1;
    }
    bare.push_back(clock.nsecsElapsed());
  }

  rig.platform.ticketPdf = rig.tenPages;
  resetPeakResident();
  const qint64 before = residentKb();
  co_await printed(rig);
  const qint64 holderPeak = peakResidentKb() - before;
  resetPeakResident();
  const qint64 bareBefore = residentKb();
  barePrint(rig.queue, rig.tenPagesPath);
  const qint64 barePeak = peakResidentKb() - bareBefore;

  const double downloadMs = medianMs(download);
  const double bareMs = medianMs(bare);
  std::printf("one-page A6 ticket, printDocument to job accepted (median of %d):\n", kRounds);
  std::printf("  holder (download, print):                 %8.1f ms, event loop held at most %6.2f ms\n",
              medianMs(holder), medianMs(stall));
  std::printf("  baseline: download alone                  %8.1f ms\n", downloadMs);
  std::printf("            bare cupsPrintFile of the file  %8.1f ms\n", bareMs);
  std::printf("            the two together                %8.1f ms\n", downloadMs + bareMs);
  std::printf("memory above the resident set at the start of a 10-page print, at its peak:\n");
  std::printf("  holder:   %6.1f MB\n  baseline: %6.1f MB\n", double(holderPeak) / 1024,
              double(barePeak) / 1024);
  co_return 0;
}

// Making the holder as the shell does at start, against an empty turn of the event loop.
void measureConstruction(ServiceContext services) {
  std::vector<qint64> made, turn;
  QElapsedTimer clock;
  for (int round = 0; round < kRounds; ++round) {
    clock.start();
    const auto controller = std::make_shared<PrinterController>(services, HttpClientSettings{},
                                                                std::make_unique<PrinterConnectorService>());
    made.push_back(clock.nsecsElapsed());
    clock.start();
    QCoreApplication::processEvents();
    turn.push_back(clock.nsecsElapsed());
  }
  std::printf("making the printer holder, the thread held (median of %d):\n", kRounds);
  std::printf("  holder:              %8.2f ms\n  baseline: one turn:  %8.2f ms\n", medianMs(made),
              medianMs(turn));
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  const std::optional<SystemPrinter> printer = choosePrinter(listSystemPrinters());
  if (!printer) {
    std::fprintf(stderr, "no print queue takes jobs: run this through scripts/print_scheduler.sh run "
                         "<folder> <queue> <output folder>\n");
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
  JsonApiClient api(services.services(), HttpClientSettings{});
  measureConstruction(services.services());
  QTemporaryDir folder;
  Rig rig{printer->name,
          std::make_shared<PrinterController>(services.services(), HttpClientSettings{},
                                              std::make_unique<PrinterConnectorService>()),
          api,
          platform,
          FakePlatform::makeTicketPdf(u"Ticket"_s),
          FakePlatform::makeTicketPdf(u"Ticket"_s, 10),
          {},
          {}};
  rig.onePagePath = written(folder, u"one.pdf"_s, rig.onePage);
  rig.tenPagesPath = written(folder, u"ten.pdf"_s, rig.tenPages);
  return runInEventLoop([&rig] { return measure(rig); });
}
