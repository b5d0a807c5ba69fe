// How long the booking road takes, from the visitor's first tap on the resource tile to the success
// page's first frame: the real pages (resource, service, duration, host, forms, confirmation) and
// holders against the fake platform over loopback TLS, with the navigator's slides as the product
// runs them, tapped through by real clicks as soon as each page is in and ready. Next to it, in the
// same run, every request the walk made, sent again one after the other by a bare
// QNetworkAccessManager. The form is a host and one prefilled name, so the walk is the road, not
// the typing. Needs the test host names and a Secret Service: the run-booking-road-bench target
// sets both up. Usage: booking-road-bench [walks], 50 unless given.
#include "bench_process.h"
#include "first_paint_watch.h"

#include "core/domain/device/pairing_data.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/booking_panel.h"
#include "support/fake_sound_player.h"
#include "support/run_task.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/selection/grouped_item_selection.h"
#include "ui/kit/selection/quantity_input.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/pages/booking/booking_start_listener.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/booking/time_selection_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/checkout/checkout_confirmation_page.h"
#include "ui/pages/checkout/checkout_form_column.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/host_select_page.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>
#include <QTest>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// These first walks are made in full but neither replayed nor counted, so what only the first
// visits cost stays out of the figures.
constexpr int kWarmUp = 3;
// After a walk the flow is closed and its order let go; the replay waits until that has settled.
constexpr auto kSettle = 300ms;
const QString kOptions = u"/options/hosts"_s;
const QString kFull = ServiceSelectionPage::routeName();

// The steps of the road, each named by the tap that starts it.
constexpr std::array<const char*, 6> kSteps{"resource tile -> services", "service -> times",
                                            "duration -> host",          "host -> forms",
                                            "proceed -> confirmation",   "confirm -> success page"};

// Times are in nanoseconds. The transition is a part of the wall time, not an addition to it, and
// the requests are those that reached the server while the step was the current one.
struct StepTimes {
  qint64 wall = 0;
  qint64 transition = 0;
  QList<RecordedRequest> requests;
};

using WalkTimes = std::array<StepTimes, kSteps.size()>;

// A page is in once the navigator's slide that brought it has stopped.
bool settled(const QWidget* page) {
  // Only animations that are direct children of the page count, so one that belongs to a widget
  // further inside does not hold the walk up. With none at all the page is settled at once.
  const QList<QAbstractAnimation*> animations =
      page->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly);
  return std::none_of(animations.begin(), animations.end(), [](const QAbstractAnimation* animation) {
    return animation->state() == QAbstractAnimation::Running;
  });
}

FakeAnswer plainJson(const QJsonObject& body) {
  return FakeAnswer::raw(200, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json");
}

// A host choice among two hosts and a name the form already holds.
QJsonObject smallForm(const QString& optionsUrl) {
  // The empty host is what the visitor has to choose; its options come from the address passed in,
  // which start() points at the fake server.
  const QJsonObject host{{u"type"_s, u"rich-select"_s}, {u"key"_s, u"booking.host"_s},
                         {u"isInput"_s, true},          {u"hasComponents"_s, false},
                         {u"hidden"_s, false},          {u"optionsUrl"_s, optionsUrl}};
  const QJsonObject group{{u"type"_s, u"group"_s}, {u"key"_s, u"booking"_s},
                          {u"isInput"_s, false},   {u"hasComponents"_s, true},
                          {u"hidden"_s, false},    {u"components"_s, QJsonArray{host}}};
  const QJsonObject name{{u"type"_s, u"text"_s}, {u"key"_s, u"customer.given_name"_s},
                         {u"isInput"_s, true},   {u"hasComponents"_s, false},
                         {u"hidden"_s, false},   {u"label"_s, u"First name"_s},
                         {u"required"_s, true},  {u"validation"_s, QJsonArray{u"required"_s}}};
  // The default fills the key customer.given_name, the same as the required text field's, so the
  // form needs no typing.
  return {{u"isValid"_s, false},
          {u"requiresLogin"_s, false},
          {u"requiresEmailVerification"_s, false},
          {u"requiresPayment"_s, false},
          {u"hasServiceForm"_s, true},
          {u"submitAction"_s, QJsonObject{{u"key"_s, u"submit"_s}, {u"label"_s, u"Book now"_s}}},
          {u"validations"_s, QJsonObject{}},
          {u"default"_s, QJsonObject{{u"customer"_s, QJsonObject{{u"given_name"_s, u"Ada"_s}}}}},
          {u"errors"_s, QJsonArray{}},
          {u"components"_s, QJsonArray{group, name}}};
}

class BookingRoadRig {
public:
  // Prepares everything the walks share: the platform's answers first, then the application with
  // its stored pairing and loaded resources, and last the visible window with the resource page.
  // The answers have to be in place before the application asks for them. It is called once,
  // before the measuring loop starts.
  bool start() {
    if (!bed_.start() || !bed_.reset()) {
      std::fprintf(stderr, "booking-road-bench: the fake platform did not start\n");
      return false;
    }
    // The room has a second service, chosen by its quantity, as the page tests book it.
    addFullDayService(bed_.platform());
    // The walk counts on exactly these two durations: it waits for two tiles and taps the second.
    offerDurations(bed_.server(), {30min, 60min});
    // Two hosts for the same reason: the host page is ready with two tiles, and the second is
    // tapped.
    bed_.server().setAnswer(
        "GET", kOptions,
        plainJson(
            {{u"data"_s, QJsonArray{QJsonObject{{u"value"_s, u"u-1"_s},
                                                {u"title"_s, u"Ada Lovelace"_s},
                                                {u"subtitle"_s, u"Engineering"_s}},
                                    QJsonObject{{u"value"_s, u"u-2"_s}, {u"title"_s, u"Grace Hopper"_s}}}}}));
    bed_.platform().checkoutForm = smallForm(u"https://b.%1%2"_s.arg(bed_.server().authority(), kOptions));

    app_ = std::make_unique<TestApp>(bed_.environment());
    app_->context().setSoundPlayer(std::make_unique<FakeSoundPlayer>(FakeSoundPlayer::Outcome::heard));
    const DisplayPanel panel = bookingPanel({bookingTile(u"12"_s), bookingTile(u"42"_s)});
    // The platform serves this panel to the paired terminal, so a load of the panel brings it again
    // rather than registering a new one.
    bed_.platform().panel = panel.toJson();
    if (runTask(app_->context().storage().setPairingData(PairingData::fromPanel(panel))).isFailure()) {
      std::fprintf(stderr, "booking-road-bench: the pairing could not be stored\n");
      return false;
    }
    app_->context().session()->updateDisplay(panel);
    if (!runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s, u"42"_s}))) {
      std::fprintf(stderr, "booking-road-bench: the resources did not load\n");
      return false;
    }
    // The page is kept because each walk starts from its tiles and backToFirst() compares the
    // navigator's top page with it.
    first_ =
        static_cast<ResourceSelectionPage*>(navigator().push(ResourceSelectionPage::route(app_->context())));
    app_->window().resize(1280, 800);
    app_->window().show();
    app_->window().activateWindow();
    if (!QTest::qWaitForWindowExposed(&app_->window())) {
      std::fprintf(stderr, "booking-road-bench: the window did not show\n");
      return false;
    }
    QCoreApplication::processEvents();
    return true;
  }

  // One visitor from the tile's tap to the success page's first frame; none, with the reason on
  // stderr, when a page did not come.
  QCoro::Task<std::optional<WalkTimes>> walk() {
    // Renewed for each walk to an hour from now, so that the order does not expire in the middle
    // of a long run.
    bed_.platform().order.insert(u"expires_at"_s,
                                 QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate));
    WalkTimes times;
    // Index of the step under way. step() moves it on as soon as a page is ready, so a request
    // that arrives between that moment and the next tap belongs to the next step.
    std::size_t current = 0;
    std::optional<qint64> pushed;
    QElapsedTimer clock;
    clock.start();
    // The handler refers to locals of this coroutine, so done() has to disconnect it before any
    // return. The index is capped at the last step.
    const QMetaObject::Connection arrivals = QObject::connect(
        &bed_.server(), &FakePlatformServer::requestReceived, [&](const RecordedRequest& request) {
          times.at(std::min(current, kSteps.size() - 1)).requests << request;
        });
    QString expected;
    const QMetaObject::Connection pushes = QObject::connect(
        &navigator(), &Navigator::navigated, [&](const QString& action, const QString& name) {
          // Takes the first arrival of the expected page only. Removals are left out because they
          // are no arrival, even when they carry that name.
          if (action != u"remove"_s && name == expected && !pushed) {
            pushed = clock.nsecsElapsed();
          }
        });
    qint64 tapped = 0;
    // Taps the first control, then waits for the page named to be in and ready for the next tap.
    auto step = [&](QWidget* control, QString page,
                    std::function<bool(QWidget*)> ready) -> QCoro::Task<QWidget*> {
      // Both are set before the click, since the page may be pushed while the click is still being
      // handled; a push left over from the previous step would keep the new one from being noted.
      expected = page;
      pushed.reset();
      tapped = clock.nsecsElapsed();
      QTest::mouseClick(control, Qt::LeftButton);
      std::optional<qint64> in;
      const bool arrived = co_await eventually([&] {
        if (navigator().topName() != page) {
          return false;
        }
        // Notes the first poll at which the slide has stopped. It is kept from then on, so a page
        // that takes longer to fill adds to the wall time but not to the transition.
        if (!in && settled(navigator().top())) {
          in = clock.nsecsElapsed();
        }
        // The page's own check runs only once the page is on top and its slide is over, so its
        // static_cast meets the type it expects.
        return in && ready(navigator().top());
      });
      // A page that came without a noted push also fails, as the transition could not be worked
      // out.
      if (!arrived || !pushed) {
        std::fprintf(stderr, "booking-road-bench: no ready %s after \"%s\" (top: %s)\n", qPrintable(page),
                     kSteps.at(current), qPrintable(navigator().topName()));
        co_return nullptr;
      }
      times.at(current).wall = clock.nsecsElapsed() - tapped;
      // With the push at 20 ms and the end of the slide at 320 ms, the transition is 300 ms,
      // whatever the tap took before the push.
      times.at(current).transition = *in - *pushed;
      ++current;
      co_return navigator().top();
    };
    // Has to run on every way out of the walk: both handlers refer to its locals, and the watch
    // was given its clock.
    const auto done = [&] {
      QObject::disconnect(arrivals);
      QObject::disconnect(pushes);
      watch_.disarm();
    };

    // Ready means that the second service, the one start() added, shows a quantity whose plus
    // button can be tapped.
    QWidget* page = co_await step(first_->tilesFor(u"12"_s).first(), kFull, [](QWidget* top) {
      auto* services = static_cast<ServiceSelectionPage*>(top);
      auto* fullDay = static_cast<SelectionTile*>(services->selection()->itemWidgets().at(1));
      return fullDay->quantityInput() && fullDay->quantityInput()->plusButton()->isEnabled();
    });
    if (!page) {
      done();
      co_return std::nullopt;
    }
    // The service's step is its quantity and Continue.
    auto* services = static_cast<ServiceSelectionPage*>(page);
    expected = TimeSelectionPage::routeName();
    tapped = clock.nsecsElapsed();
    QTest::mouseClick(static_cast<SelectionTile*>(services->selection()->itemWidgets().at(1))
                          ->quantityInput()
                          ->plusButton(),
                      Qt::LeftButton);
    // The outcome is not looked at here: a disabled button takes no click, so the step below would
    // then report the missing page.
    co_await eventually([services] { return services->continueButton()->isEnabled(); });
    // Kept aside because step() sets the tap time anew for Continue.
    const qint64 plus = clock.nsecsElapsed() - tapped;
    page = co_await step(services->continueButton(), TimeSelectionPage::routeName(), [](QWidget* top) {
      return static_cast<TimeSelectionPage*>(top)->tiles().size() == 2;
    });
    if (!page) {
      done();
      co_return std::nullopt;
    }
    // The step has two taps: 5 ms for the quantity and 400 ms for Continue count as 405 ms.
    // Requests caused by the first tap are already in this step, as the index was 1 by then.
    times.at(1).wall += plus;
    page = co_await step(static_cast<TimeSelectionPage*>(page)->tiles().at(1), HostSelectPage::routeName(),
                         [](QWidget* top) { return static_cast<HostSelectPage*>(top)->tiles().size() == 2; });
    if (!page) {
      done();
      co_return std::nullopt;
    }
    // The forms page counts as ready when its form column exists, as the proceed button tapped
    // next is found through it.
    page = co_await step(static_cast<HostSelectPage*>(page)->tiles().at(1), FormsPage::routeName(),
                         [](QWidget* top) { return top->findChild<CheckoutFormColumn*>() != nullptr; });
    if (!page) {
      done();
      co_return std::nullopt;
    }
    // The confirmation is ready only with its lines filled and its button enabled; a click before
    // that would have no effect.
    page =
        co_await step(page->findChild<CheckoutFormColumn*>()->proceedButton(),
                      CheckoutConfirmationPage::routeName(), [](QWidget* top) {
                        auto* confirmation = static_cast<CheckoutConfirmationPage*>(top);
                        return !confirmation->lines().isEmpty() && confirmation->confirmButton()->isEnabled();
                      });
    if (!page) {
      done();
      co_return std::nullopt;
    }
    // The last step ends on the success page's first frame; its transition is the push to it.
    expected = SuccessPage::routeName();
    // Still holds the push of the confirmation page, and the handler would ignore the success
    // page's push unless it is cleared.
    pushed.reset();
    // Armed before the click so that the first frame cannot slip by, and with the walk's own clock
    // so that its time can be set against the tap and the push.
    watch_.arm(clock);
    tapped = clock.nsecsElapsed();
    QTest::mouseClick(static_cast<CheckoutConfirmationPage*>(page)->confirmButton(), Qt::LeftButton);
    const bool painted = co_await eventually([this] { return watch_.paintedAt().has_value(); });
    const std::optional<qint64> paintedAt = watch_.paintedAt();
    done();
    if (!painted || !pushed) {
      std::fprintf(stderr, "booking-road-bench: no success page after the confirmation (top: %s)\n",
                   qPrintable(navigator().topName()));
      co_return std::nullopt;
    }
    // Uses the moment of the paint itself, not the later poll that noticed it, so the polling
    // interval adds nothing to this step.
    times.back().wall = *paintedAt - tapped;
    times.back().transition = *paintedAt - *pushed;
    co_return times;
  }

  // Back to the resource page, ready for the next visitor, and quiet.
  QCoro::Task<bool> backToFirst() {
    // Waits until the tapped tile no longer loads and its flow is back at the initial state;
    // otherwise the next walk would start on the remains of this one.
    navigator().popToFirst();
    const bool ready = co_await eventually([this] {
      return navigator().top() == first_ && !first_->tilesFor(u"12"_s).first()->isLoading() &&
             first_->listenerFor(u"12"_s)->flow()->state().status == StateStatus::initial;
    });
    if (!ready) {
      std::fprintf(stderr, "booking-road-bench: the resource page did not come back\n");
    }
    // The walk's handlers are disconnected by now, so requests that arrive during this pause are
    // counted for no step.
    co_await QCoro::sleepFor(kSettle);
    co_return ready;
  }

  // The request again, on its own, through a bare client that keeps its connections.
  QCoro::Task<qint64> roundTrip(const RecordedRequest& recorded) {
    // The recorded Host header names the server with its port, so the request goes back to where
    // it was first received.
    QUrl url(u"https://"_s + QString::fromLatin1(recorded.header("host")));
    // TolerantMode leaves percent escapes as they are; the default mode of setPath would turn %20
    // into %2520 and ask for another path.
    url.setPath(QString::fromLatin1(recorded.rawPath), QUrl::TolerantMode);
    url.setQuery(QString::fromLatin1(recorded.rawQuery), QUrl::TolerantMode);
    QNetworkRequest request(url);
    for (auto header = recorded.headers.cbegin(); header != recorded.headers.cend(); ++header) {
      // These belong to the connection, and QNetworkAccessManager sets what it needs itself. An
      // Accept-Encoding set by hand would also switch off its own decompression.
      if (!QList<QByteArray>{"host", "content-length", "connection", "accept-encoding", "transfer-encoding"}
               .contains(header.key())) {
        request.setRawHeader(header.key(), header.value());
      }
    }
    // Started once the request is complete, so building it is not timed, and read only after the
    // whole body is in.
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = bare_.sendCustomRequest(request, recorded.method, recorded.body);
    co_await qCoro(reply).waitForFinished();
    reply->readAll();
    const qint64 elapsed = clock.nsecsElapsed();
    // A failure is reported, but its time still counts and the run goes on.
    if (reply->error() != QNetworkReply::NoError) {
      std::fprintf(stderr, "booking-road-bench: the bare %s %s failed: %s\n", recorded.method.constData(),
                   recorded.rawPath.constData(), qPrintable(reply->errorString()));
    }
    reply->deleteLater();
    co_return elapsed;
  }

private:
  Navigator& navigator() { return app_->navigator(); }

  // Members are destroyed in reverse order, so the application goes before the bed whose
  // environment it was built on.
  TestBed bed_;
  std::unique_ptr<TestApp> app_;
  QNetworkAccessManager bare_;
  FirstPaintWatch watch_{SuccessPage::staticMetaObject.className()};
  ResourceSelectionPage* first_ = nullptr;
};

struct Spread {
  double median;
  double worst;
};

// Needs at least one value, which main ensures by refusing fewer than one walk. For an even count
// the median is the upper of the two middle values: of 50 it is the 26th. Sorting works on a copy,
// so the caller's order stays.
Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return Spread{values[values.size() / 2], values.back()};
}

Spread msOf(const std::vector<qint64>& nanoseconds) {
  std::vector<double> ms;
  for (const qint64 value : nanoseconds) {
    ms.push_back(double(value) / 1e6);
  }
  return spreadOf(ms);
}

// Each vector gets one entry per measured walk, in nanoseconds.
struct StepSeries {
  std::vector<qint64> wall, trips, transition, beyond;
  // The requests of the last walk, "GET /path".
  QStringList requests;
};

void printSpread(const Spread& spread) {
  std::printf("  %7.2f / %7.2f", spread.median, spread.worst);
}

// Makes the walks one by one and replays the requests of each before the next begins, so both
// sides are measured under the same conditions of the run. The first walk that fails, or does not
// get back to the resource page, ends it with exit code 1 and no figures.
QCoro::Task<int> measure(BookingRoadRig& rig, int walks) {
  std::array<StepSeries, kSteps.size()> steps;
  std::vector<qint64> road, roadTrips;
  std::vector<double> ratios, ratiosBeyondSlides;
  for (int round = 0; round < kWarmUp + walks; ++round) {
    const std::optional<WalkTimes> times = co_await rig.walk();
    if (!times || !co_await rig.backToFirst()) {
      co_return 1;
    }
    if (round < kWarmUp) {
      continue;
    }
    qint64 total = 0;
    qint64 trips = 0;
    qint64 slides = 0;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
      const StepTimes& step = times->at(i);
      qint64 stepTrips = 0;
      for (const RecordedRequest& request : step.requests) {
        // Replayed one at a time and summed, with no walk under way. The recording handler is off,
        // so the replays do not get into the lists they are read from.
        stepTrips += co_await rig.roundTrip(request);
      }
      steps.at(i).wall.push_back(step.wall);
      steps.at(i).trips.push_back(stepTrips);
      steps.at(i).transition.push_back(step.transition);
      // A wall of 400 ms with 30 ms of round trips and a slide of 300 ms leaves 70 ms. It can fall
      // below zero, as requests may overlap each other or the slide during the walk but are added
      // up here.
      steps.at(i).beyond.push_back(step.wall - stepTrips - step.transition);
      // Emptied in each round, so that the list printed is the last walk's and not a sum over all
      // of them.
      steps.at(i).requests.clear();
      for (const RecordedRequest& request : step.requests) {
        steps.at(i).requests << QString::fromLatin1(request.method + ' ' + request.rawPath);
      }
      total += step.wall;
      trips += stepTrips;
      slides += step.transition;
    }
    road.push_back(total);
    roadTrips.push_back(trips);
    // Formed walk by walk, so the median printed is a median of ratios and may differ from the
    // ratio of the two medians. A road of 2000 ms over 100 ms of trips gives 20, and with 1500 ms
    // of slides taken off it gives 5.
    ratios.push_back(double(total) / double(trips));
    ratiosBeyondSlides.push_back(double(total - slides) / double(trips));
  }
  std::printf(
      "%d walks of the booking road, first tap on the resource tile to the success page's first frame "
      "(after %d unmeasured); ms, median / worst:\n",
      walks, kWarmUp);
  std::printf("  %-28s %4s %17s %17s %17s %17s\n", "step (tap -> next page ready)", "reqs", "wall",
              "round trips", "transition", "beyond both");
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    std::printf("  %-28s %4d", kSteps.at(i), static_cast<int>(steps.at(i).requests.size()));
    printSpread(msOf(steps.at(i).wall));
    printSpread(msOf(steps.at(i).trips));
    printSpread(msOf(steps.at(i).transition));
    printSpread(msOf(steps.at(i).beyond));
    std::printf("\n");
  }
  std::printf(
      "  (transition: the next page's push to the end of its slide; for the success page, to its first "
      "frame)\n");
  std::printf("the requests of each step:\n");
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    std::printf("  %-28s %s\n", kSteps.at(i), qPrintable(steps.at(i).requests.join(u", "_s)));
  }
  const Spread walked = msOf(road);
  const Spread bare = msOf(roadTrips);
  const Spread ratio = spreadOf(ratios);
  std::printf("the whole road:          median %8.2f ms   worst %8.2f ms\n", walked.median, walked.worst);
  std::printf("baseline, its requests sent one after another by a bare QNetworkAccessManager:\n");
  std::printf("                         median %8.2f ms   worst %8.2f ms\n", bare.median, bare.worst);
  std::printf("ratio, road over its round trips: median %.2f   worst %.2f\n", ratio.median, ratio.worst);
  const Spread beyondSlides = spreadOf(ratiosBeyondSlides);
  std::printf("ratio, road less its transitions over its round trips: median %.2f   worst %.2f\n",
              beyondSlides.median, beyondSlides.worst);
  co_return 0;
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Text that is no number becomes 0 and so ends in the usage message below, with exit code 2 to
  // tell it from a failed run.
  const int walks = argc > 1 ? QByteArray(argv[1]).toInt() : 50;
  if (walks < 1) {
    std::fprintf(stderr, "usage: booking-road-bench [walks]\n");
    return 2;
  }
  // Created after the application object, which its widgets need, and kept here until the loop has
  // ended, because the coroutine holds only a reference to it.
  BookingRoadRig rig;
  if (!rig.start()) {
    return 1;
  }
  return runInEventLoop([&rig, walks] { return measure(rig, walks); });
}
