// Thousands of check-ins in one process (scan, success page, back to the first route): resident
// memory every 1,000 cycles (with what the heap holds in use and free, to tell a leak from
// fragmentation), its growth from the end of the warm-up (the first quarter of the
// cycles) to the last cycle, and the ticket files left behind.
//   check-in-soak [cycles]          the tile names no ticket document, so nothing prints
//   check-in-soak --print [cycles]  every check-in prints its ticket on the system's default queue
// Needs the test host names and a Secret Service, and for --print a print queue of its own
// (scripts/print_scheduler.sh): the run-check-in-soak target sets them up and runs both.
#include "check_in_rig.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// Often enough to show whether the memory levels off.
constexpr int kReportEvery = 1000;
constexpr double kAimGrowthPercent = 0.5;

QCoro::Task<int> soak(CheckInRig& rig, int cycles, bool printing) {
  const int settledCycle = std::max(1, cycles / 4);
  qint64 settled = 0;
  qint64 settledPrivate = 0;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    if (!co_await rig.checkIn() || !co_await rig.backToFirst()) {
      co_return 1;
    }
    if (cycle == settledCycle) {
      settled = residentKb();
      settledPrivate = privateResidentKb();
    }
    if (cycle % kReportEvery == 0) {
      std::printf("  after cycle %5d: %8.1f MB, of it the process's own %6.1f MB; heap in use %6.1f MB, free "
                  "in it %5.1f MB\n",
                  cycle, double(residentKb()) / 1024, double(privateResidentKb()) / 1024,
                  double(heapInUseKb()) / 1024, double(heapFreeKb()) / 1024);
      std::fflush(stdout);
    }
  }
  const qint64 last = residentKb();
  const qint64 lastPrivate = privateResidentKb();
  std::printf("%d check-in cycles, %s:\n", cycles,
              printing ? "each printing its ticket on the queue" : "no printing");
  std::printf("  resident memory after cycle %d: %8.1f MB\n", settledCycle, double(settled) / 1024);
  std::printf("  resident memory after cycle %d: %8.1f MB\n", cycles, double(last) / 1024);
  std::printf("  growth: %+.2f %%   (aim: under %.1f %%)\n", 100.0 * double(last - settled) / double(settled),
              kAimGrowthPercent);
  std::printf("  the process's own memory (without mapped files' pages): %.1f MB to %.1f MB, %+.2f MB\n",
              double(settledPrivate) / 1024, double(lastPrivate) / 1024,
              double(lastPrivate - settledPrivate) / 1024);
  std::printf("  ticket files left: %d   (aim: 0)\n", rig.ticketCacheFiles());
  co_return 0;
}
} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QStringList arguments = QCoreApplication::arguments().mid(1);
  const bool printing = arguments.removeAll(u"--print"_s) > 0;
  const int cycles = arguments.isEmpty() ? 20000 : arguments.first().toInt();
  if (cycles < 1) {
    std::fprintf(stderr, "usage: check-in-soak [--print] [cycles]\n");
    return 2;
  }
  CheckInRig rig(printing);
  if (!rig.start()) {
    return 1;
  }
  return runInEventLoop([&] { return soak(rig, cycles, printing); });
}
