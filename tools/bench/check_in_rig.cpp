/*
 * Drives the real check-in page against the fake platform and clocks each stage, then repeats the
 * same requests and the page's construction on their own for comparison. start() has to succeed
 * first, since it creates the app, the client and the page that the other methods use. checkIn()
 * keeps the scan request it caused and barePost() replays it, so a completed check-in must come
 * before that call. Every method that scans first puts the booking back to its state before
 * check-in, and backToFirst() brings the page back between cycles.
 */
#include "check_in_rig.h"

#include "core/domain/device/pairing_data.h"
#include "core/webapi/one_shot_body.h"
#include "core/webapi/ticket_file.h"
#include "state/print/printer_controller.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/fake_sound_player.h"
#include "support/json_fixture.h"
#include "support/run_task.h"
#include "ui/app/navigator.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/check_in/success_page.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QLayout>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>

#include <cups/cups.h>

#include <cstdio>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The code is both typed as keys and sent directly by the bare scans. The two paths are compared
// with the requests the server records, so the booking's path has to end in the id that start()
// gives the booking.
const QString kCode = u"!TIXb1"_s;
const QString kScans = u"/api/v1/scans"_s;
const QString kBooking = u"/api/v1/bookings/b1"_s;

// The rig's panel as the platform serves it: the fixture's, with a keyboard-wedge scanner and two
// tiles, the first on the booking's resource.
QJsonObject checkInPanelJson(bool printing) {
  // Replaces single keys of the fixture and leaves the rest as loaded. The tiles' resource ids, 12
  // and 42, are the ones start() loads and timedScan() allows. Only the first tile can name a
  // document, and only when printing.
  QJsonObject panel = loadJsonFixture(u"core/domain/display_panel/fixtures/panel.json"_s);
  panel.insert(u"scanner_type"_s, u"hid"_s);
  panel.insert(u"allow_check_in"_s, true);
  panel.insert(u"allow_check_out"_s, true);
  panel.insert(u"allow_interaction"_s, true);
  panel.insert(u"show_start_screen"_s, false);
  const std::optional<QString> document = printing ? std::optional(u"template-7"_s) : std::nullopt;
  panel.insert(u"widgets"_s,
               QJsonArray{DisplayItem{u"w1"_s, u"12"_s, std::nullopt, document, false}.toJson(),
                          DisplayItem{u"w2"_s, u"42"_s, std::nullopt, std::nullopt, false}.toJson()});
  panel.insert(u"secondary_widgets"_s, QJsonArray{});
  return panel;
}

// Keys as a keyboard-wedge scanner sends them to the window: the characters, then Return.
void typeCode(QWindow* window, const QString& code) {
  for (const QChar character : code) {
    // Qt's key codes for Latin letters are the upper-case code points, so the "b" in the code is
    // sent as Key_B while its text stays "b".
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key(character.toUpper().unicode()), QString(character),
                        Qt::NoModifier);
  }
  QTest::keyClick(window, Qt::Key_Return);
}

} // namespace

CheckInRig::CheckInRig(bool printing) : printing_(printing) {}

CheckInRig::~CheckInRig() = default;

bool CheckInRig::start() {
  if (!bed_.start() || !bed_.reset()) {
    std::fprintf(stderr, "the fake platform did not start\n");
    return false;
  }
  // Kept as the untouched copy that resetBooking() serves again before each scan. The edits below
  // therefore have to be made before it is first handed to the platform.
  booking_ = bed_.platform().addBooking(u"b1"_s, kCode, u"ada@example.com"_s);
  // The booking is on the tile's own resource, so the tile's ticket document is the booking's.
  booking_.insert(u"resource"_s,
                  QJsonObject{{u"id"_s, u"12"_s}, {u"type"_s, u"resources"_s}, {u"name"_s, u"Room"_s}});
  booking_.insert(u"check_in_date"_s, QJsonValue::Null);
  bed_.platform().bookings = {booking_};
  bed_.platform().setOnSchedule(u"12"_s, true);
  app_ = std::make_unique<TestApp>(bed_.environment());
  // No audio device here: the sound is taken as heard, as the page tests do.
  auto sounds = std::make_unique<FakeSoundPlayer>(FakeSoundPlayer::Outcome::heard);
  // The context takes over the player, so the plain pointer is taken before the move; checkIn()
  // clears the player's record through it.
  sounds_ = sounds.get();
  app_->context().setSoundPlayer(std::move(sounds));
  // Built from the app's own services and HTTP settings, so scanCall() and bookingCall() share the
  // app's connection pool.
  api_ = std::make_unique<JsonApiClient>(app_->context().services(), app_->context().http());
  if (printing_ && !waitForPrinter()) {
    std::fprintf(stderr, "no print queue takes jobs: run this through scripts/print_scheduler.sh run "
                         "<folder> <queue> <output folder>\n");
    return false;
  }
  // The platform serves the rig's panel to the paired terminal, so that a load of the panel brings
  // this one again rather than registering a new one.
  bed_.platform().panel = checkInPanelJson(printing_);
  const DisplayPanel panel = DisplayPanel::fromJson(*bed_.platform().panel);
  // The pairing is stored before the session gets the panel, and the resources are loaded before
  // the page is pushed. runTask() waits for each step, so a failure stops here with its own
  // message.
  if (runTask(app_->context().storage().setPairingData(PairingData::fromPanel(panel))).isFailure()) {
    std::fprintf(stderr, "the pairing could not be stored\n");
    return false;
  }
  app_->context().session()->updateDisplay(panel);
  if (!runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s, u"42"_s}))) {
    std::fprintf(stderr, "the resources did not load\n");
    return false;
  }
  Navigator& navigator = app_->navigator();
  // Pushed as the first route, which is where popToFirst() returns to. The navigator hands back a
  // general type, hence the cast; the pointer is kept so that backToFirst() can ask about
  // progress.
  page_ = static_cast<CheckInPage*>(navigator.push(CheckInPage::route(app_->context(), Resource{}, true)));
  app_->window().show();
  app_->window().activateWindow();
  // A window that is not exposed does not paint, and checkIn() waits for a painted frame and sends
  // its keys to this window's handle.
  if (!QTest::qWaitForWindowExposed(&app_->window())) {
    std::fprintf(stderr, "the window did not show\n");
    return false;
  }
  QCoreApplication::processEvents();
  return true;
}

int CheckInRig::activePrintJobs() {
  cups_job_t* jobs = nullptr;
  // A null name asks for every queue and the 0 for every user's jobs, so a job from elsewhere on
  // the machine counts too. CUPS allocates the list and the caller has to free it.
  const int count = cupsGetJobs(&jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(count, jobs);
  return count;
}

bool CheckInRig::waitForPrinter() {
  // The holder lists the system's printers on a worker thread and publishes the one it picks; a
  // listing without a queue that takes jobs publishes nothing, hence the bound.
  const std::shared_ptr<PrinterController> printer = app_->context().printer();
  QSignalSpy published(printer.get(), &PrinterController::stateChanged);
  // Checks the state before waiting, so a printer picked earlier returns at once. Each state
  // change without a printer starts a new wait of up to 10 s; a wait with no change ends the loop.
  while (!printer->state().printer && published.wait(10000)) {
  }
  return printer->state().printer.has_value();
}

void CheckInRig::resetBooking() {
  // From the booking as it was made: a JSON object keeps the text of every value it ever held until
  // it is copied afresh, so one edited in every cycle grew the process by a check-in date each time.
  bed_.platform().bookings = {booking_};
}

QCoro::Task<std::optional<CheckInTimes>> CheckInRig::checkIn() {
  resetBooking();
  bed_.server().clearRequests();
  sounds_->clearAsked();
  QElapsedTimer clock;
  std::optional<qint64> pushed;
  std::optional<qint64> scanArrived;
  std::optional<qint64> rereadArrived;
  // Only the first arrival of each kind counts, and a booking read counts only after the scan, so
  // an earlier read is not taken for the re-read. Both handlers write to this coroutine's locals
  // by reference, which is why they are disconnected before any return.
  const QMetaObject::Connection arrivals = QObject::connect(
      &bed_.server(), &FakePlatformServer::requestReceived, [&](const RecordedRequest& request) {
        if (request.path == kScans && !scanArrived) {
          scanArrived = clock.nsecsElapsed();
        } else if (request.path == kBooking && scanArrived && !rereadArrived) {
          rereadArrived = clock.nsecsElapsed();
        }
      });
  Navigator& navigator = app_->navigator();
  const QMetaObject::Connection pushes =
      QObject::connect(&navigator, &Navigator::navigated, [&](const QString& action, const QString& name) {
        if (action == u"push"_s && name == SuccessPage::routeName() && !pushed) {
          pushed = clock.nsecsElapsed();
        }
      });
  // Started before the watch is armed and the first key is sent, so all four times share one zero
  // point and can be subtracted from each other.
  clock.start();
  watch_.arm(clock);
  typeCode(app_->window().windowHandle(), kCode);
  const bool painted = co_await eventually([this] { return watch_.paintedAt().has_value(); });
  QObject::disconnect(pushes);
  QObject::disconnect(arrivals);
  watch_.disarm();
  const QList<RecordedRequest> scans = bed_.server().requestsTo("POST", kScans);
  if (!painted || !pushed || scans.isEmpty() || !scanArrived || !rereadArrived) {
    std::fprintf(stderr, "no success page after the scan (top: %s)\n", qPrintable(navigator.topName()));
    co_return std::nullopt;
  }
  // Kept for barePost(), which sends this request again; the check above has made sure there is
  // one.
  lastScan_ = scans.first();
  if (printing_) {
    const std::shared_ptr<PrinterController> printer = app_->context().printer();
    // Waits until the print leaves the request state, then requires success. Running out of time
    // and a failed print end in the same branch; an empty error list is reported as still
    // printing.
    if (!co_await eventually([&printer] { return printer->state().status != StateStatus::request; }) ||
        printer->state().status != StateStatus::success) {
      const QList<ErrorModel> errors = printer->state().errors.value_or(QList<ErrorModel>());
      std::fprintf(stderr, "the ticket did not print: %s\n",
                   errors.isEmpty() ? "still printing" : qPrintable(errors.first().toString()));
      co_return std::nullopt;
    }
    // A ticket printer takes the next ticket once it has printed this one; the cups-pdf queue turns
    // each job into a file more slowly than the rig prints, and refuses new jobs once 500 wait.
    if (!co_await eventually([] { return activePrintJobs() == 0; }, std::chrono::seconds(60))) {
      std::fprintf(stderr, "the print queue did not finish its jobs\n");
      co_return std::nullopt;
    }
  }
  // The check after the wait has ruled out empty values. The times count from the first key, not
  // from each other: with 2, 4, 5 and 8 ms, the step from push to paint took 3 ms.
  co_return CheckInTimes{*scanArrived, *rereadArrived, *pushed, *watch_.paintedAt()};
}

QCoro::Task<bool> CheckInRig::backToFirst() {
  app_->navigator().popToFirst();
  // The route's name alone is not enough, since the page can be on top while it still shows
  // progress from the last scan.
  const bool ready = co_await eventually(
      [this] { return app_->navigator().topName() == CheckInPage::routeName() && !page_->showsProgress(); });
  if (!ready) {
    std::fprintf(stderr, "the check-in page did not come back\n");
  }
  co_return ready;
}

QCoro::Task<qint64> CheckInRig::timedScan(JsonApiClient& api) {
  // Named locals stay in this coroutine's frame until the awaited call is done, and building them
  // falls outside the timed span. A failed scan is reported on stderr, and its time is still
  // returned.
  const QStringList allowed{u"12"_s, u"42"_s};
  const QString code = kCode;
  QElapsedTimer clock;
  clock.start();
  const Result<ScanResult> scanned = co_await api.verifyScanAndCheckIn(code, allowed, true);
  const qint64 elapsed = clock.nsecsElapsed();
  if (!scanned.data) {
    std::fprintf(stderr, "the bare scan failed\n");
  }
  co_return elapsed;
}

QCoro::Task<qint64> CheckInRig::scanCall() {
  resetBooking();
  co_return co_await timedScan(*api_);
}

QCoro::Task<qint64> CheckInRig::freshClientScanCall() {
  resetBooking();
  // Works on a copy, so the app keeps its own pool while this client starts with an empty one. The
  // result is awaited here rather than passing the task on, because the client is a local that
  // must outlive the call.
  ServiceContext own = app_->context().services();
  own.connections = std::make_shared<ConnectionPool>();
  JsonApiClient api(own, app_->context().http());
  co_return co_await timedScan(api);
}

QCoro::Task<qint64> CheckInRig::bookingCall() {
  QElapsedTimer clock;
  clock.start();
  const QString id = u"b1"_s;
  const Result<BookingOrder> booking = co_await api_->fetchBookingById(id);
  const qint64 elapsed = clock.nsecsElapsed();
  if (!booking.data) {
    std::fprintf(stderr, "the bare booking read failed\n");
  }
  co_return elapsed;
}

QCoro::Task<std::optional<PageCosts>> CheckInRig::successPageCosts() {
  // Read before the clock starts, so the request is no part of the page's costs.
  const Result<BookingOrder> booking = co_await api_->fetchBookingById(u"b1"_s);
  if (!booking.data) {
    std::fprintf(stderr, "the booking for the success page could not be read\n");
    co_return std::nullopt;
  }
  QElapsedTimer clock;
  clock.start();
  const std::unique_ptr<QWidget> page(SuccessPage::route(app_->context(), *booking.data, nullptr).build());
  const qint64 built = clock.nsecsElapsed();
  // A widget that is never shown gets no polish or layout by itself, so both are forced here at
  // the window's size. Without this the layout work would fall into the paint time.
  page->resize(app_->window().size());
  page->ensurePolished();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  page->layout()->activate();
  const qint64 laidOut = clock.nsecsElapsed();
  QImage frame(page->size(), QImage::Format_ARGB32_Premultiplied);
  page->render(&frame);
  const qint64 painted = clock.nsecsElapsed();
  // The clock runs through, so each stage is the difference to the one before: readings of 3, 5
  // and 9 ms give 3, 2 and 4 ms.
  co_return PageCosts{built, laidOut - built, painted - laidOut};
}

QCoro::Task<qint64> CheckInRig::barePost(bool unbuffered) {
  resetBooking();
  const RecordedRequest& scan = *lastScan_;
  // The recorded host header carries the port as well. The path and query are recorded in encoded
  // form, and tolerant mode keeps them so; the default mode for paths would turn %20 into %2520.
  QUrl url(u"https://"_s + QString::fromLatin1(scan.header("host")));
  url.setPath(QString::fromLatin1(scan.rawPath), QUrl::TolerantMode);
  url.setQuery(QString::fromLatin1(scan.rawQuery), QUrl::TolerantMode);
  QNetworkRequest request(url);
  for (const char* name : {"content-type", "accept"}) {
    request.setRawHeader(name, scan.header(name));
  }
  QElapsedTimer clock;
  clock.start();
  QNetworkReply* reply = nullptr;
  if (unbuffered) {
    // Qt can't learn the size of a device that only reads forward, and needs the length set when
    // told not to buffer the upload.
    request.setHeader(QNetworkRequest::ContentLengthHeader, scan.body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* body = new OneShotBody(scan.body);
    reply = bare_.post(request, body);
    // The device has to live as long as the upload reads from it. As the reply's child it is
    // deleted together with the reply.
    body->setParent(reply);
  } else {
    reply = bare_.post(request, scan.body);
  }
  co_await qCoro(reply).waitForFinished();
  const QByteArray body = reply->readAll();
  const qint64 elapsed = clock.nsecsElapsed();
  if (reply->error() != QNetworkReply::NoError || body.isEmpty()) {
    std::fprintf(stderr, "the bare POST failed: %s\n", qPrintable(reply->errorString()));
  }
  reply->deleteLater();
  co_return elapsed;
}

QCoro::Task<qint64> CheckInRig::requestStorageReads() {
  const UserDataService storage = app_->context().storage();
  QElapsedTimer clock;
  clock.start();
  // The reads are awaited one after another, so the result is the sum of all four.
  const DataHostRegionWrapper address = co_await storage.getDataHostRegion();
  const DataHostRegionWrapper region = co_await storage.getDataHostRegion();
  const std::optional<QString> token = co_await storage.getToken();
  const std::optional<QString> language = co_await storage.getValue(UserDataKeys::language);
  Q_UNUSED(address)
  Q_UNUSED(region)
  Q_UNUSED(token)
  Q_UNUSED(language)
  co_return clock.nsecsElapsed();
}

int CheckInRig::ticketCacheFiles() const {
  // The made-up names serve only to learn the folder; the file itself is not looked at. Hidden
  // files count too, and -1 means there is no folder path, as opposed to 0 for no files.
  const std::optional<QString> probe = TicketFile::pathFor(u"probe"_s, u"probe"_s);
  if (!probe) {
    return -1;
  }
  return static_cast<int>(
      QDir(QFileInfo(*probe).absolutePath()).entryList(QDir::Files | QDir::Hidden).size());
}
