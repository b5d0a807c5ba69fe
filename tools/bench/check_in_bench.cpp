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
constexpr double kAimMs = 20;

struct Spread {
  double median;
  double worst;
};

Spread spreadMs(std::vector<qint64> nanoseconds) {
  std::sort(nanoseconds.begin(), nanoseconds.end());
  return Spread{double(nanoseconds[nanoseconds.size() / 2]) / 1e6, double(nanoseconds.back()) / 1e6};
}

void printRow(const char* what, const Spread& spread) {
  std::printf("  %-56s median %7.2f ms   worst %7.2f ms\n", what, spread.median, spread.worst);
}

QCoro::Task<int> measure(CheckInRig& rig, int checkIns) {
  std::vector<qint64> pushed, painted, scans, freshScans, bookings, bare, unbuffered, reads;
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
    if (round < kWarmUp) {
      continue;
    }
    pushed.push_back(times->pushed);
    painted.push_back(times->painted);
    scans.push_back(scan);
    freshScans.push_back(freshScan);
    bookings.push_back(booking);
    bare.push_back(post);
    unbuffered.push_back(streamed);
    reads.push_back(read);
  }
  const Spread toPaint = spreadMs(painted);
  const Spread scan = spreadMs(scans);
  const Spread booking = spreadMs(bookings);
  std::printf("%d check-ins, scanner's first key to the success page (after %d unmeasured):\n", checkIns, kWarmUp);
  printRow("success page pushed", spreadMs(pushed));
  printRow("success page's first frame painted", toPaint);
  std::printf("baseline, the same requests on their own:\n");
  printRow("scan (JsonApiClient)", scan);
  printRow("scan (JsonApiClient of its own, new connection)", spreadMs(freshScans));
  const Spread barePost = spreadMs(bare);
  printRow("scan (bare QNetworkAccessManager POST)", barePost);
  printRow("scan (bare POST, body unbuffered as the client sends it)", spreadMs(unbuffered));
  printRow("booking re-read (JsonApiClient)", booking);
  printRow("secure-storage reads before each request", spreadMs(reads));
  std::printf("the terminal's own cost (medians):\n");
  std::printf("  painted minus the scan round trip:           %7.2f ms   (aim: under %.0f ms)\n",
              toPaint.median - scan.median, kAimMs);
  std::printf("  painted minus the bare POST:                  %7.2f ms\n", toPaint.median - barePost.median);
  std::printf("  painted minus scan and booking re-read:      %7.2f ms\n",
              toPaint.median - scan.median - booking.median);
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
