#pragma once

#include "bench_process.h"
#include "first_paint_watch.h"

#include "core/webapi/json_api_client.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/pages/check_in/success_page.h"

#include <QJsonObject>
#include <QNetworkAccessManager>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class CheckInPage;
class FakeSoundPlayer;

// Times of one check-in from the scanner's first key, in nanoseconds: the scan and the booking's
// re-read arriving at the server, the success page built and on the stack (before it shows), and
// its first frame out.
struct CheckInTimes {
  qint64 scanArrived;
  qint64 rereadArrived;
  qint64 pushed;
  qint64 painted;
};

// The success page of the last check-in made again on its own, in nanoseconds: built, laid out at the
// window's size, and painted into an image.
struct PageCosts {
  qint64 built;
  qint64 laidOut;
  qint64 painted;
};

// The check-in page as the terminal's first route, in a window with the real holders against the
// fake platform over loopback TLS, and one booking whose ticket a keyboard-wedge scanner types.
// With printing, the booking's tile names a ticket document, so each check-in prints on the
// system's default queue.
class CheckInRig {
public:
  explicit CheckInRig(bool printing);
  CheckInRig(const CheckInRig&) = delete;
  CheckInRig& operator=(const CheckInRig&) = delete;
  ~CheckInRig();

  // False, with the reason on stderr, when the platform or the page did not come up.
  bool start();
  // Types the ticket, waits for the success page's first frame (and with printing, for the print's
  // end). None, with the reason on stderr, when the check-in did not reach the success page.
  QCoro::Task<std::optional<CheckInTimes>> checkIn();
  // Back to the first route, ready for the next visitor.
  QCoro::Task<bool> backToFirst();

  // Round trips of the requests a check-in makes, on their own: the scan and the booking's re-read
  // through the terminal's client, and the scan as a bare POST replayed from the last check-in.
  QCoro::Task<qint64> scanCall();
  // The scan through a client on connections of its own, over a new connection: what each visitor's
  // flow paid while every client had its own.
  QCoro::Task<qint64> freshClientScanCall();
  QCoro::Task<qint64> bookingCall();
  // Unbuffered: the body streamed from a device that cannot be rewound, as the client sends it.
  QCoro::Task<qint64> barePost(bool unbuffered = false);
  // The secure-storage reads the client makes before each request: the region for the address, and
  // for its interceptors the region again, the token and the language.
  QCoro::Task<qint64> requestStorageReads();
  // None, with the reason on stderr, when the booking cannot be read.
  QCoro::Task<std::optional<PageCosts>> successPageCosts();

  // Files left in the folder where tickets are downloaded before they print.
  int ticketCacheFiles() const;

private:
  // True once the printer holder has picked a system printer.
  bool waitForPrinter();
  // Jobs that the system's print queues have not finished.
  static int activePrintJobs();
  void resetBooking();
  static QCoro::Task<qint64> timedScan(JsonApiClient& api);

  bool printing_;
  TestBed bed_;
  // The booking the platform serves, not yet checked in.
  QJsonObject booking_;
  std::unique_ptr<TestApp> app_;
  std::unique_ptr<JsonApiClient> api_;
  QNetworkAccessManager bare_;
  std::optional<RecordedRequest> lastScan_;
  FirstPaintWatch watch_{SuccessPage::staticMetaObject.className()};
  CheckInPage* page_ = nullptr;
  FakeSoundPlayer* sounds_ = nullptr;
};
