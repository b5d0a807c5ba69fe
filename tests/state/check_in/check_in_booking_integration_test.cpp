/*
 * Drives the check-in controller from the choice of a time to a finished booking and checks both
 * its states and the requests the fake platform received. init() prepares the free times and
 * clears the request log, startFlow() opens a flow on a changed panel, and cleanup() closes it.
 * The tile's allowBooking picks the road: the instant one posts a booking and checks it in, while
 * the cart road first orders, then fills in a form and submits it. Coroutines are run to their end
 * with runTask().
 */
#include "state/check_in/check_in_controller.h"

#include "support/check_in_flow.h"
#include "support/json_fixture.h"
#include "support/plain_json_answer.h"
#include "support/recording_brightness.h"
#include "support/resource_interval.h"
#include "support/run_task.h"
#include "support/test_bed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The booking half of the real flow holder against the fake platform over TLS.
class CheckInBookingIntegrationTest : public QObject {
  Q_OBJECT
private:
  // The flow is started with the bed's services and the brightness. Members are destroyed in
  // reverse order, so both outlive the flow.
  TestBed bed_;
  RecordingBrightness brightness_;
  CheckInFlow flow_;
  std::shared_ptr<CheckInController> controller_;
  // After init() this is the start of the first free interval still to come, the time the flow is
  // expected to offer.
  QDateTime start_;

  // Parsed anew on each call, so a test can change its copy without touching the platform's data.
  Resource room() const { return Resource::fromJson(bed_.platform().resources.at(0).toObject()); }

  // A panel whose tile of resource 12 books at once (instant) or through a cart.
  void startFlow(bool instant) { startFlow(instant, room()); }

  // Anonymous booking is allowed on the panel in both cases, so the tile's allowBooking alone
  // makes the difference between the two roads.
  void startFlow(bool instant, const Resource& resource) {
    QJsonObject panel = loadJsonFixture(u"core/domain/display_panel/fixtures/panel.json"_s);
    QJsonArray tiles = panel.value(u"widgets"_s).toArray();
    tiles.append(QJsonObject{{u"id"_s, u"w12"_s}, {u"resourceId"_s, u"12"_s}, {u"allowBooking"_s, instant}});
    panel.insert(u"widgets"_s, tiles);
    panel.insert(u"allow_anonymous_booking"_s, true);
    flow_ = CheckInFlow::start(bed_.services(), brightness_, panel, resource);
    controller_ = flow_.controller;
  }

  // Counts since init() cleared the log. The path is given without its /api/v1 prefix.
  int posts(const QString& path) const {
    return bed_.server().requestsTo("POST", u"/api/v1"_s + path).size();
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    // Ten minutes ago, so that the interval starting here is still running. The answer below holds
    // a free interval that has passed, this running one, which is taken, and the free one after
    // it; only the last can be offered.
    start_ = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 600, QTimeZone::utc());
    const QDateTime passed = start_.addSecs(-3600);
    bed_.server().setAnswer(
        "GET", u"/api/v1/intervals/start"_s,
        plainJsonAnswer({resourceInterval(passed, passed.addSecs(1800), true),
                         resourceInterval(start_, start_.addSecs(1800), false),
                         resourceInterval(start_.addSecs(1800), start_.addSecs(3600), true)}));
    // Moves on to the free interval, which starts twenty minutes from now. The ends below are
    // reckoned from it.
    start_ = start_.addSecs(1800);
    // The end after 15 minutes is taken; those from 30 to 210 minutes in steps of 30 are free,
    // which makes seven.
    QJsonArray ends{resourceInterval(start_, start_.addSecs(900), false)};
    for (int minutes = 30; minutes <= 210; minutes += 30) {
      ends.append(resourceInterval(start_, start_.addSecs(minutes * 60), true));
    }
    bed_.server().setAnswer("GET", u"/api/v1/intervals/end"_s, plainJsonAnswer(ends));
    bed_.server().clearRequests();
  }

  void cleanup() { flow_.close(); }

  // The resource's one service has a flexible duration: the visitor chooses among the free ends.
  void startsWithTheTimesOfTheOnlyService() {
    startFlow(true);
    StartBookingOptions options{.customerParams = CheckoutCustomerParams{u"Mary"_s, u"O'Brien"_s},
                                .email = u"new@example.com"_s};
    runTask(controller_->startBooking(options));
    const CheckInState& state = controller_->state();
    QCOMPARE(state.status, StateStatus::success);
    QCOMPARE(state.action, CheckInNextAction::time);
    QCOMPARE(state.service->size(), 1);
    QCOMPARE(state.service->first().id, u"7"_s);
    // Compares instants, so the time zone in which the controller holds the time does not matter.
    QCOMPARE(state.startTime->instant(), DateTime::fromQDateTime(start_).instant());
    // 30 to 240 minutes by 30: 7 steps, 9 offers, of which the server has 7 free.
    QCOMPARE(state.durationOptions->size(), 7);
    // The end after 15 minutes is not among the options, as it is taken.
    QCOMPARE(state.durationOptions->first(), 30min);
    QCOMPARE(state.email, u"new@example.com"_s);
  }

  void offersDurationsByTheBookingInterval_data() {
    QTest::addColumn<std::optional<qint64>>("bookingInterval");
    QTest::addColumn<qint64>("maxDuration");
    QTest::addColumn<qsizetype>("offered");
    // The expected count is the number of steps between the shortest and the longest duration plus
    // two: (120 - 30) / 30 = 3 steps give 5. Without a range, as in the next row, there are 0
    // steps and 2 remain.
    QTest::addRow("30 to 120 by 30") << std::optional<qint64>(30) << qint64(120) << qsizetype(5);
    QTest::addRow("min equals max") << std::optional<qint64>(30) << qint64(30) << qsizetype(2);
    // An interval of 0 cannot be divided by; it has to give the same count as no interval at all.
    QTest::addRow("interval 0") << std::optional<qint64>(0) << qint64(120) << qsizetype(2);
    QTest::addRow("no interval") << std::optional<qint64>() << qint64(120) << qsizetype(2);
  }

  void offersDurationsByTheBookingInterval() {
    QFETCH(std::optional<qint64>, bookingInterval);
    QFETCH(qint64, maxDuration);
    QFETCH(qsizetype, offered);
    startFlow(true);
    // The platform's first service serves as a template; only its durations and interval are
    // replaced by the row's.
    Service service = Resource::fromJson(bed_.platform().resources.at(0).toObject()).bookingOptions.first();
    service.minDuration = 30;
    service.maxDuration = maxDuration;
    service.bookingInterval = bookingInterval;
    runTask(controller_->selectService(u"12"_s, service));
    QCOMPARE(controller_->state().status, StateStatus::success);
    QCOMPARE(controller_->state().durationOptions->size(), offered);
  }

  // Units of a service are added up to the limit of a sequence; without a sequence there is none.
  void addsUnitsUpToTheSequenceLimit_data() {
    QTest::addColumn<bool>("multiService");
    QTest::addColumn<bool>("sequence");
    QTest::addColumn<qsizetype>("held");
    // Three units are added in each row with a maxQuantity of 2. Only where both flags are set is
    // the third refused; the other rows hold all three.
    QTest::newRow("a sequence of up to two") << true << true << qsizetype(2);
    QTest::newRow("several services, no sequence") << true << false << qsizetype(3);
    QTest::newRow("one service at a time") << false << false << qsizetype(3);
  }

  void addsUnitsUpToTheSequenceLimit() {
    QFETCH(bool, multiService);
    QFETCH(bool, sequence);
    QFETCH(qsizetype, held);
    Resource resource = room();
    resource.allowMultiService = multiService;
    resource.createBookingSequence = sequence;
    resource.maxQuantity = 2;
    startFlow(true, resource);
    // The same service is added each time, and each unit is an entry of its own in the selection.
    for (int added = 0; added < 3; ++added) {
      controller_->addBookingOption(resource.bookingOptions.first());
    }
    QCOMPARE(controller_->state().service->size(), held);
  }

  void theInstantRoadBooksAndChecksInOnce() {
    startFlow(true);
    runTask(controller_->startBooking({}));
    // A QCoro task starts running when it is called and returns here at its first wait. The second
    // call therefore meets a checkout under way and has to give nothing, as a double tap would,
    // without posting again.
    QCoro::Task<std::optional<BookingOrder>> first = controller_->startCheckout(u"12"_s, 60min);
    QCOMPARE(runTask(controller_->startCheckout(u"12"_s, 60min)), std::nullopt);
    // The first task is finished only now; the counts below show that the two calls led to a
    // single booking and a single check-in.
    const std::optional<BookingOrder> booking = runTask(std::move(first));
    QVERIFY(booking);
    QVERIFY(booking->checkInDate);
    QCOMPARE(posts(u"/bookings/instant"_s), 1);
    QCOMPARE(posts(u"/bookings/"_s + booking->id + u"/check-in"_s), 1);
    QCOMPARE(controller_->state().status, StateStatus::success);
    QCOMPARE(controller_->state().booking, booking);
    QCOMPARE(controller_->state().duration, 60min);
  }

  void theCartRoadOrdersPrefillsAndSubmitsOnce() {
    startFlow(false);
    StartBookingOptions options{.customerParams = CheckoutCustomerParams{u"Mary"_s, u"O'Brien"_s},
                                .email = u"new@example.com"_s};
    runTask(controller_->startBooking(options));
    // Again two calls overlap. Here the first gives no booking either: on this road the checkout
    // ends with an order and a form to fill in, and the booking comes with the submission.
    QCoro::Task<std::optional<BookingOrder>> first = controller_->startCheckout(u"12"_s, 60min);
    QCOMPARE(runTask(controller_->startCheckout(u"12"_s, 60min)), std::nullopt);
    QCOMPARE(runTask(std::move(first)), std::nullopt);
    QCOMPARE(posts(u"/order/bookings"_s), 1);
    const CheckInState& state = controller_->state();
    QCOMPARE(state.status, StateStatus::success);
    QVERIFY(state.checkoutForm && state.order);
    // The names and the e-mail given at the start are already in the form's answers, under the
    // platform's field names.
    QCOMPARE(state.result.value(u"customer"_s).toObject(), (QJsonObject{{u"email"_s, u"new@example.com"_s},
                                                                        {u"given_name"_s, u"Mary"_s},
                                                                        {u"family_name"_s, u"O'Brien"_s}}));

    // The dot in the key leads into a nested object: host.id is stored as id inside host.
    controller_->setValue(u"host.id"_s, u"h1"_s, CheckInController::Publishing::quiet);
    QCOMPARE(controller_->state().result.value(u"host"_s).toObject().value(u"id"_s), u"h1"_s);
    // The submission is guarded like the checkout: the overlapping second call gives nothing, and
    // one order is posted.
    QCoro::Task<std::optional<BookingOrder>> submit = controller_->submitResult();
    QCOMPARE(runTask(controller_->submitResult()), std::nullopt);
    const std::optional<BookingOrder> booking = runTask(std::move(submit));
    QVERIFY(booking);
    QCOMPARE(booking->id, u"42"_s);
    QVERIFY(booking->checkInDate);
    QCOMPARE(posts(u"/order"_s), 1);
    // Searches the whole body for the value, so the test does not depend on where in the order it
    // is placed.
    const QJsonObject posted = bed_.server().requestsTo("POST", u"/api/v1/order"_s).first().json().object();
    QVERIFY(QJsonDocument(posted).toJson().contains("h1"));
    // The flow's own booking stays as it was: the success page gets the created one.
    QCOMPARE(controller_->state().booking, std::nullopt);
    QCOMPARE(controller_->state().status, StateStatus::success);
  }

  // Confirmed where the flow books anonymously, the chosen duration is booked at once; no order is made.
  void aConfirmationBooksAtOnceWhereTheFlowIsAnonymous() {
    startFlow(true);
    runTask(controller_->startBooking({}));
    QVERIFY(controller_->booksAnonymously());
    // No checkout is started here; the confirmation has to take the duration from the state, so it
    // is set first.
    controller_->setDuration(60min);
    const std::optional<BookingOrder> booking = runTask(controller_->confirmBooking());
    QVERIFY(booking);
    QVERIFY(booking->checkInDate);
    QCOMPARE(posts(u"/bookings/instant"_s), 1);
    QCOMPARE(posts(u"/order/bookings"_s), 0);
    QCOMPARE(posts(u"/order"_s), 0);
  }

  // Confirmed on the cart road, the cart's answers are submitted: the order's booking is given.
  void aConfirmationSubmitsTheCartOtherwise() {
    startFlow(false);
    runTask(controller_->startBooking({}));
    QVERIFY(!controller_->booksAnonymously());
    // Fills the cart and brings the form. The confirmation then submits that order instead of
    // booking anew.
    runTask(controller_->startCheckout(u"12"_s, 60min));
    const std::optional<BookingOrder> booking = runTask(controller_->confirmBooking());
    QVERIFY(booking);
    QCOMPARE(booking->id, u"42"_s);
    QCOMPARE(posts(u"/order"_s), 1);
    QCOMPARE(posts(u"/bookings/instant"_s), 0);
  }

  // The booking exists even when its check-in fails: the failure is shown, then the success.
  void aFailedCheckInOfTheNewBookingStillEndsInSuccess() {
    startFlow(true);
    runTask(controller_->startBooking({}));
    // The check-in's path holds the id of a booking that does not exist yet, so the answer is set
    // for a pattern.
    bed_.server().setAnswer("POST", u"/api/v1/bookings/*"_s,
                            FakeAnswer::errors(422, {QJsonObject{{u"title"_s, u"Too soon"_s}}}));
    // The states are kept as copies, because the failure is soon replaced by the success and could
    // not be read from the controller afterwards.
    QList<CheckInState> heard;
    connect(controller_.get(), &CheckInController::stateChanged, this,
            [&heard](const CheckInState&, const CheckInState& current) { heard.append(current); });
    const std::optional<BookingOrder> booking = runTask(controller_->startCheckout(u"12"_s, 60min));
    QVERIFY(booking);
    // The booking's own states follow those of its start, which may still be on their way.
    QTRY_VERIFY(!heard.isEmpty() && heard.last().booking == booking);
    // Late states of the start may come first in the list, so only its last three are compared:
    // the request, the failed check-in and the success.
    const QList<CheckInState> last = heard.mid(heard.size() - 3);
    QCOMPARE(last[0].status, StateStatus::request);
    QCOMPARE(last[1].status, StateStatus::failure);
    QCOMPARE(last[1].errors->first().title, u"Too soon"_s);
    QCOMPARE(last[2].status, StateStatus::success);
  }

  // A new checkout gives the cart's earlier booking back first.
  void aNewCheckoutEmptiesTheCart() {
    startFlow(false);
    runTask(controller_->startBooking({}));
    runTask(controller_->startCheckout(u"12"_s, 60min));
    // The second checkout has to delete booking 42, which the first put into the cart, before it
    // orders again. Hence one DELETE, two orders and the newer duration of 90 minutes.
    runTask(controller_->startCheckout(u"12"_s, 90min));
    QCOMPARE(bed_.server().requestsTo("DELETE", u"/api/v1/order/bookings/42"_s).size(), 1);
    QCOMPARE(posts(u"/order/bookings"_s), 2);
    QCOMPARE(controller_->state().duration, 90min);
  }
};

QTEST_MAIN(CheckInBookingIntegrationTest)
#include "check_in_booking_integration_test.moc"
