// How long a ticket typed by a keyboard-wedge scanner takes until the success page's first frame
// is out, on the real check-in page and holders against the fake platform over loopback TLS; next
// to the round trips of the requests a check-in makes, measured on their own in the same run. The
// tile names no ticket document, so nothing prints. Needs the test host names and a Secret Service:
// the run-check-in-bench target sets both up. Usage: check-in-bench [check-ins], 200 unless given.
#include "check_in_rig.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kWarmUp = 5;
constexpr double kAimMs = 10;

struct Spread {
  double median;
  double worst;
};

Spread spreadMs(std::vector<qint64> nanoseconds) {
  std::sort(nanoseconds.begin(), nanoseconds.end());
  return Spread{double(nanoseconds[nanoseconds.size() / 2]) / 1e6, double(nanoseconds.back()) / 1e6};
}

void printRow(const char* what, const Spread& spread) {
  std::printf("  %-60s median %7.2f ms   worst %7.2f ms\n", what, spread.median, spread.worst);
}

// One value per check-in.
struct Series {
  std::vector<qint64> values;
  void add(qint64 value) { values.push_back(value); }
  Spread spread() const { return spreadMs(values); }
};

QCoro::Task<int> measure(CheckInRig& rig, int checkIns) {
  Series painted, own, toScan, scanToReread, rereadToPush, pushToPaint;
  Series scans, freshScans, bookings, bare, unbuffered, reads;
  Series built, laidOut, drawn;
  for (int round = 0; round < kWarmUp + checkIns; ++round) {
    const std::optional<CheckInTimes> times = co_await rig.checkIn();
    if (!times || !co_await rig.backToFirst()) {
      co_return 1;
    }
    const qint64 scan = co_await rig.scanCall();
    const qint64 freshScan = co_await rig.freshClientScanCall();
    const qint64 booking = co_await rig.bookingCall();
    const qint64 post = co_await rig.barePost();
    const qint64 streamed = co_await rig.barePost(true);
    const qint64 read = co_await rig.requestStorageReads();
    const std::optional<PageCosts> page = co_await rig.successPageCosts();
    if (!page) {
      co_return 1;
    }
    if (round < kWarmUp) {
      continue;
    }
    painted.add(times->painted);
    own.add(times->painted - scan);
    toScan.add(times->scanArrived);
    scanToReread.add(times->rereadArrived - times->scanArrived);
    rereadToPush.add(times->pushed - times->rereadArrived);
    pushToPaint.add(times->painted - times->pushed);
    scans.add(scan);
    freshScans.add(freshScan);
    bookings.add(booking);
    bare.add(post);
    unbuffered.add(streamed);
    reads.add(read);
    built.add(page->built);
    laidOut.add(page->laidOut);
    drawn.add(page->painted);
  }
  std::printf("%d check-ins, scanner's first key to the success page (after %d unmeasured):\n", checkIns,
              kWarmUp);
  printRow("success page's first frame painted", painted.spread());
  std::printf("where the time goes:\n");
  printRow("first key to the scan at the server", toScan.spread());
  printRow("scan at the server to the booking's re-read at the server", scanToReread.spread());
  printRow("re-read at the server to the success page pushed", rereadToPush.spread());
  printRow("success page pushed to its first frame painted", pushToPaint.spread());
  std::printf("the success page made again on its own, outside the window:\n");
  printRow("built", built.spread());
  printRow("laid out", laidOut.spread());
  printRow("painted", drawn.spread());
  std::printf("baseline, the same requests on their own:\n");
  printRow("scan (JsonApiClient)", scans.spread());
  printRow("scan (JsonApiClient on connections of its own, new connection)", freshScans.spread());
  printRow("scan (bare QNetworkAccessManager POST)", bare.spread());
  printRow("scan (bare POST, body unbuffered as the client sends it)", unbuffered.spread());
  printRow("booking re-read (JsonApiClient)", bookings.spread());
  printRow("secure-storage reads before each request", reads.spread());
  const Spread ownCost = own.spread();
  std::printf("the terminal's own cost, painted minus the scan round trip of the same check-in:\n");
  std::printf("  median %7.2f ms   worst %7.2f ms   (aim: median at most %.0f ms)\n", ownCost.median,
              ownCost.worst, kAimMs);
  std::printf("  of the median: push to paint %.2f ms, the booking's re-read %.2f ms, the rest %.2f ms\n",
              pushToPaint.spread().median, bookings.spread().median,
              ownCost.median - pushToPaint.spread().median - bookings.spread().median);
  co_return 0;
}
} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // A smaller count serves a profiler's run.
  const int checkIns = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
  if (checkIns < 1) {
    std::fprintf(stderr, "usage: check-in-bench [check-ins]\n");
    return 2;
  }
  CheckInRig rig(false);
  if (!rig.start()) {
    return 1;
  }
  return runInEventLoop([&rig, checkIns] { return measure(rig, checkIns); });
}
