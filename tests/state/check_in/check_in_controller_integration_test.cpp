/*
 * Drives the check-in controller through whole visits: a scanned code or a typed address goes in,
 * and three logs come out, the states signalled, the requests the server received and the
 * announcements to the page. init() builds fresh platform data, flow and flags for each test and
 * empties the logs last, so a test sees just its own traffic. Tests first adjust the platform or
 * flags_, then call run(), which starts the matching controller task and waits until the state log
 * has caught up. States and requests are turned into short lines, so a whole visit can be compared
 * as a list.
 */
#include "state/check_in/check_in_controller.h"

#include "core/async/spawn.h"
#include "support/check_in_flow.h"
#include "support/json_fixture.h"
#include "support/recording_brightness.h"
#include "support/run_task.h"
#include "support/test_bed.h"

#include <QJsonArray>
#include <QTest>

#include <functional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A state as one line: what the check-in page reacts to.
QString described(const CheckInState& state) {
  // The parts come in a fixed order, status, booking, errors, address, names, joined by blanks.
  // The expected strings depend on it: a scan refused for b1 reads "failure booking=b1
  // [scanTooEarly]".
  QStringList parts{enumTable<StateStatus>().name(state.status)};
  if (state.booking) {
    QString booking = u"booking="_s + state.booking->id;
    // The check-out date is tested first because a checked-out booking has both dates. b2 gets its
    // check-in date in init(), so the other order would still print "(in)" after its check-out.
    if (state.booking->checkOutDate) {
      booking += u"(out)"_s;
    } else if (state.booking->checkInDate) {
      booking += u"(in)"_s;
    }
    parts.append(booking);
  }
  // An error list that is present but empty prints "[]", which keeps it apart from no list at all.
  // The off-schedule row relies on that with "failure []".
  if (state.errors) {
    QStringList types;
    for (const ErrorModel& error : *state.errors) {
      types.append(error.type ? enumTable<ErrorType>().name(*error.type) : error.title);
    }
    parts.append(u"["_s + types.join(u',') + u"]"_s);
  }
  if (state.email) {
    parts.append(u"email="_s + *state.email);
  }
  // A missing name prints as "-", so a card with one name stays distinguishable from one with two.
  if (state.customerParams) {
    parts.append(u"names="_s + state.customerParams->givenName.value_or(u"-"_s) + u"/"_s +
                 state.customerParams->familyName.value_or(u"-"_s));
  }
  return parts.join(u' ');
}

// The flow's requests, each as one line; the bed's refreshes never come between them.
QStringList describedRequests(const QList<RecordedRequest>& requests) {
  QStringList lines;
  for (const RecordedRequest& request : requests) {
    // remove() edits in place, so it works on a copy of the recorded path. "/api/v1/bookings/b1"
    // fetched with GET becomes "GET /bookings/b1".
    QString path = request.path;
    lines.append(QString::fromLatin1(request.method) + u' ' + path.remove(u"/api/v1"_s));
  }
  return lines;
}

const QString kCard =
    u"BEGIN:VCARD\r\nVERSION:4.0\r\nN:Lovelace;Ada;;;\r\nEMAIL:ada@example.com\r\nEND:VCARD\r\n"_s;

// One table row: the input and its channel, a hook that changes platform or flags before the run,
// and the three expected logs. The hook is called without a check, and an empty std::function
// throws when called, so a row that changes nothing passes noChange.
struct Scenario {
  QString input;
  bool byEmail = false;
  std::function<void(FakePlatform&, CheckInFlags&)> arrange;
  // Compared in full and in order, so an extra or missing intermediate state fails the row.
  QStringList states;
  QStringList requests;
  QStringList announced;
};

} // namespace

// QTest carries column values in a QVariant, which needs the type declared. The macro specializes
// a Qt template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Scenario)

// The real flow holder, with the real session holder, against the fake platform over TLS.
class CheckInControllerIntegrationTest : public QObject {
  Q_OBJECT
private:
  // The flow is started with this bed's services and with brightness_. Members are destroyed in
  // reverse order, so both must stay declared before flow_ to outlive it.
  TestBed bed_;
  RecordingBrightness brightness_;
  CheckInFlow flow_;
  // The test's own share keeps the controller alive after flow_.close(), until the next init()
  // replaces it.
  std::shared_ptr<CheckInController> controller_;
  QStringList heard_;
  QStringList announced_;
  // The base flags of the current test, rebuilt by init(). Tests and row hooks change them before
  // run() takes its copy.
  CheckInFlags flags_;

  // Polls with a running event loop until the last logged state is the controller's current one.
  // The emptiness check must come first, as last() needs an entry. On a timeout the macro records
  // the failure and returns from settle() alone, so the calling test goes on to its own
  // comparisons.
  void settle() { QTRY_VERIFY(!heard_.isEmpty() && heard_.last() == described(controller_->state())); }

  // A visitor without a booking is handed over to the resource choice.
  void run(const QString& input, bool byEmail = false) {
    // A copy, so that the hand-over flag does not stay in flags_ for a test that calls the
    // controller directly afterwards.
    CheckInFlags flags = flags_;
    flags.handsOverBooking = true;
    if (byEmail) {
      runTask(controller_->checkInWithEmail(input, flags));
    } else {
      runTask(controller_->checkInWithCode(input, flags));
    }
    settle();
  }

private Q_SLOTS:
  // The server starts once for all tests. If this check fails, QTest runs none of the test
  // functions.
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    // The list is emptied first so that b1 lands at index 0 and b2 at index 1, the position
    // replaced below.
    bed_.platform().bookings = {};
    bed_.platform().addBooking(u"b1"_s, u"!TIXb1"_s, u"ada@example.com"_s);
    // The insert below changes only this local object, so the result has to be written back into
    // the platform's list.
    QJsonObject checkedIn = bed_.platform().addBooking(u"b2"_s, u"!TIXb2"_s, u"bob@example.com"_s);
    // Bob has been checked in for ten minutes (600 seconds), which gives the check-out rows a
    // booking to work on.
    checkedIn.insert(u"check_in_date"_s, QDateTime::currentDateTimeUtc().addSecs(-600).toString(Qt::ISODate));
    bed_.platform().bookings.replace(1, checkedIn);
    // Customer c1 shares the address of booking b1, so resolving its code leads to that booking.
    // Customer c2 has no address, which leaves nothing to search with.
    bed_.platform().customers = {
        QJsonObject{{u"type"_s, u"customers"_s},
                    {u"id"_s, u"c1"_s},
                    {u"code"_s, u"CUS!c1"_s},
                    {u"email"_s, u"ada@example.com"_s},
                    {u"given_name"_s, u"Ada"_s},
                    {u"family_name"_s, u"Lovelace"_s}},
        QJsonObject{{u"type"_s, u"customers"_s}, {u"id"_s, u"c2"_s}, {u"code"_s, u"CUS!c2"_s}}};
    bed_.platform().setOnSchedule(u"12"_s, true);

    // The tests count on the platform's first resource having the id 12: it is the one put on
    // schedule above, loaded into the flags below and named in "unavailable 12".
    const Resource resource = Resource::fromJson(bed_.platform().resources.at(0).toObject());
    flow_ = CheckInFlow::start(bed_.services(), brightness_,
                               loadJsonFixture(u"core/domain/display_panel/fixtures/panel.json"_s), resource);
    controller_ = flow_.controller;
    connect(controller_.get(), &CheckInController::stateChanged, this,
            [this](const CheckInState&, const CheckInState& current) { heard_.append(described(current)); });
    connect(controller_.get(), &CheckInController::resourceUnavailable, this,
            [this](const Resource& closed) { announced_.append(u"unavailable "_s + closed.id); });
    connect(controller_.get(), &CheckInController::bookingHandedOver, this,
            [this] { announced_.append(u"start booking"_s); });
    // isCheckIn keeps its default here. Rows that check out set it to false themselves.
    flags_ = CheckInFlags{.resources = {resource}, .allowCheckIn = true, .allowCheckout = true};
    // Whatever the start of the flow signalled or requested is dropped here, so the clearing has
    // to stay after the start and the connections.
    heard_.clear();
    announced_.clear();
    bed_.server().clearRequests();
  }

  // QTest calls this after each test function, failed ones included, so a flow is closed before
  // the next one starts.
  void cleanup() { flow_.close(); }

  void identifiesTheVisitor_data() {
    QTest::addColumn<Scenario>("scenario");
    // A ticket is scanned first and its booking fetched afterwards, so the state shows the booking
    // as it is after the scan.
    const QStringList ticketB1{u"POST /scans"_s, u"GET /bookings/b1"_s};
    // A search by address asks for the bookings and then, if one is found, for the schedule. Rows
    // without a booking end after the first request.
    const QStringList adaByEmail{u"GET /bookings"_s, u"GET /availability/periods"_s};
    const QStringList adaChecksIn = QStringList{adaByEmail} << ticketB1;
    const QString ada = u"email=ada@example.com"_s;
    const auto noChange = [](FakePlatform&, CheckInFlags&) {};
    const auto scanned = [](const QString& status) {
      // The inner lambda runs long after scanned() has returned, so it captures the status by
      // value.
      return [status](FakePlatform& platform, CheckInFlags&) {
        platform.scanStatusByCode.insert(u"!TIXb1"_s, status);
      };
    };
    QTest::addRow("ticket") << Scenario{
        u"!TIXb1"_s, false, noChange, {u"request"_s, u"success booking=b1(in)"_s}, ticketB1, {}};
    // The code is taken from the link's pass parameter and decoded: "%21TIXb1" becomes "!TIXb1".
    // From there on the requests equal those of the plain ticket.
    QTest::addRow("ticket link") << Scenario{
        u"https://kiosk.example/t?lang=de&pass=%21TIXb1"_s, false,    noChange,
        {u"request"_s, u"success booking=b1(in)"_s},        ticketB1, {}};
    // The code is resolved to a customer, whose address then drives the search: one request to
    // resolve, two to search, two to scan and load. The second request state appears once the
    // address is known.
    QTest::addRow("customer code") << Scenario{
        u"CUS!c1"_s,
        false,
        noChange,
        {u"request"_s, u"request "_s + ada, u"success booking=b1(in) "_s + ada},
        QStringList{u"GET /customers/resolve-code"_s} << adaChecksIn,
        {}};
    // The address is read from the card itself, so the visit needs no resolving request and makes
    // four requests instead of five.
    QTest::addRow("contact card") << Scenario{
        kCard,       false, noChange, {u"request"_s, u"request "_s + ada, u"success booking=b1(in) "_s + ada},
        adaChecksIn, {}};
    // A code without a known prefix is looked up as an identifier. The lookup leads to the
    // booking's ticket, and the flow goes on as if "!TIXb1" had been scanned.
    QTest::addRow("identifier of a booking")
        << Scenario{u"b1"_s,
                    false,
                    noChange,
                    {u"request"_s, u"success booking=b1(in)"_s},
                    QStringList{u"GET /model-identifiers/find"_s} << ticketB1,
                    {}};
    // A typed address is known from the start, so there is a single request state and it already
    // carries the address.
    QTest::addRow("e-mail, one booking") << Scenario{
        u"ada@example.com"_s, true, noChange, {u"request "_s + ada, u"success booking=b1(in) "_s + ada},
        adaChecksIn,          {}};
    QTest::addRow("e-mail, several bookings")
        << Scenario{u"ada@example.com"_s,
                    true,
                    [](FakePlatform& platform, CheckInFlags&) {
                      // The new booking is taken off the end and put back in front with a check-in
                      // date, then b3 is added, giving b0 (checked in), b1, b2, b3. The expected
                      // b1 shows that the checked-in b0 is passed over and the first open booking
                      // wins over b3.
                      QJsonObject done = platform.addBooking(u"b0"_s, u"!TIXb0"_s, u"ada@example.com"_s);
                      done.insert(u"check_in_date"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
                      platform.bookings.removeLast();
                      platform.bookings.prepend(done);
                      platform.addBooking(u"b3"_s, u"!TIXb3"_s, u"ada@example.com"_s);
                    },
                    {u"request "_s + ada, u"success booking=b1(in) "_s + ada},
                    adaChecksIn,
                    {}};
    // With a bookable tile and the hand-over flag set by run(), an unknown address leads to the
    // resource choice. The log ends with the request state: the visit neither succeeds nor fails
    // here.
    QTest::addRow("e-mail, none, bookable") << Scenario{u"new@example.com"_s,
                                                        true,
                                                        [](FakePlatform& platform, CheckInFlags& flags) {
                                                          // The resource is off schedule, yet no schedule
                                                          // request is expected, because no booking was found.
                                                          platform.setOnSchedule(u"12"_s, false);
                                                          flags.hasBookableTile = true;
                                                        },
                                                        {u"request email=new@example.com"_s},
                                                        {u"GET /bookings"_s},
                                                        {u"start booking"_s}};
    // The visit stops before the scan. The closed resource is reported by the announcement, while
    // the failure state carries an empty error list.
    QTest::addRow("e-mail, booking off schedule")
        << Scenario{u"ada@example.com"_s,
                    true,
                    [](FakePlatform& platform, CheckInFlags&) { platform.setOnSchedule(u"12"_s, false); },
                    {u"request "_s + ada, u"failure [] "_s + ada},
                    adaByEmail,
                    {u"unavailable 12"_s}};
    // With off-schedule visits allowed the schedule is not even asked for, so three requests
    // remain.
    QTest::addRow("e-mail, booking off schedule, allowed")
        << Scenario{u"ada@example.com"_s,
                    true,
                    [](FakePlatform& platform, CheckInFlags& flags) {
                      platform.setOnSchedule(u"12"_s, false);
                      flags.allowOffSchedule = true;
                    },
                    {u"request "_s + ada, u"success booking=b1(in) "_s + ada},
                    QStringList{u"GET /bookings"_s} << ticketB1,
                    {}};
    // A refused scan still loads the booking, so the failure can name it. It shows no "(in)",
    // since the scan did not check anyone in.
    QTest::addRow("already scanned") << Scenario{u"!TIXb1"_s,
                                                 false,
                                                 scanned(u"scanned"_s),
                                                 {u"request"_s, u"failure booking=b1 [scanAlreadyScanned]"_s},
                                                 ticketB1,
                                                 {}};
    QTest::addRow("too early") << Scenario{
        u"!TIXb1"_s, false, scanned(u"too_early"_s), {u"request"_s, u"failure booking=b1 [scanTooEarly]"_s},
        ticketB1,    {}};
    QTest::addRow("too late") << Scenario{
        u"!TIXb1"_s, false, scanned(u"too_late"_s), {u"request"_s, u"failure booking=b1 [scanTooLate]"_s},
        ticketB1,    {}};
    QTest::addRow("unknown ticket") << Scenario{
        u"!TIXb1"_s, false, scanned(u"invalid"_s), {u"request"_s, u"failure booking=b1 [scanInvalid]"_s},
        ticketB1,    {}};
    // A status the terminal does not know is an answer it cannot read.
    QTest::addRow("cancelled") << Scenario{
        u"!TIXb1"_s,        false, scanned(u"cancelled"_s), {u"request"_s, u"failure [generalError]"_s},
        {u"POST /scans"_s}, {}};
    QTest::addRow("check-out") << Scenario{
        u"!TIXb2"_s,
        false,
        [](FakePlatform&, CheckInFlags& flags) { flags.isCheckIn = false; },
        {u"request"_s, u"success booking=b2(out)"_s},
        {u"POST /scans"_s, u"GET /bookings/b2"_s},
        {}};
    QTest::addRow("check-out by e-mail") << Scenario{
        u"bob@example.com"_s,
        true,
        [](FakePlatform&, CheckInFlags& flags) { flags.isCheckIn = false; },
        {u"request email=bob@example.com"_s, u"success booking=b2(out) email=bob@example.com"_s},
        {u"GET /bookings"_s, u"GET /availability/periods"_s, u"POST /scans"_s, u"GET /bookings/b2"_s},
        {}};
    // Bob is already checked in and may not check out, so the answer is that his address has no
    // registration. The next row forbids check-in too and gets a different error from the same two
    // requests.
    QTest::addRow("check-out not allowed, check-in allowed") << Scenario{
        u"bob@example.com"_s,
        true,
        [](FakePlatform&, CheckInFlags& flags) {
          flags.isCheckIn = false;
          flags.allowCheckout = false;
        },
        {u"request email=bob@example.com"_s, u"failure [noEmailRegistration] email=bob@example.com"_s},
        {u"GET /bookings"_s, u"GET /availability/periods"_s},
        {}};
    QTest::addRow("neither allowed") << Scenario{
        u"bob@example.com"_s,
        true,
        [](FakePlatform&, CheckInFlags& flags) {
          flags.isCheckIn = false;
          flags.allowCheckout = false;
          flags.allowCheckIn = false;
        },
        {u"request email=bob@example.com"_s, u"failure [checkInNotAllowed] email=bob@example.com"_s},
        {u"GET /bookings"_s, u"GET /availability/periods"_s},
        {}};
    // run() sets the hand-over flag here as well, but without a bookable tile the unknown address
    // is a failure.
    QTest::addRow("e-mail, none, not bookable") << Scenario{
        u"new@example.com"_s,
        true,
        noChange,
        {u"request email=new@example.com"_s, u"failure [noEmailRegistration] email=new@example.com"_s},
        {u"GET /bookings"_s},
        {}};
    QTest::addRow("customer without address") << Scenario{u"CUS!c2"_s,
                                                          false,
                                                          noChange,
                                                          {u"request"_s, u"failure [resourceUnavailable]"_s},
                                                          {u"GET /customers/resolve-code"_s},
                                                          {}};
    // A booking code that is no ticket would be looked up again, and again.
    QTest::addRow("identifier of a booking without ticket")
        << Scenario{u"b5"_s,
                    false,
                    [](FakePlatform& platform, CheckInFlags&) {
                      // The booking's code equals its identifier, so following it would lead to
                      // the same lookup. The expected log holds exactly one.
                      platform.addBooking(u"b5"_s, u"b5"_s, u"eve@example.com"_s);
                    },
                    {u"request"_s, u"failure [resourceUnavailable]"_s},
                    {u"GET /model-identifiers/find"_s},
                    {}};
    QTest::addRow("e-mail of a booking without ticket") << Scenario{
        u"eve@example.com"_s,
        true,
        [](FakePlatform& platform, CheckInFlags&) {
          // The booking is found by its address but has no code to scan, so both reads happen and
          // no scan follows.
          platform.addBooking(u"b5"_s, QString(), u"eve@example.com"_s);
        },
        {u"request email=eve@example.com"_s, u"failure [resourceUnavailable] email=eve@example.com"_s},
        {u"GET /bookings"_s, u"GET /availability/periods"_s},
        {}};
    // The code has 4 + 100 * 1024 = 102404 characters. It is refused before anything is sent,
    // though it starts like a ticket.
    QTest::addRow("code of 100 KB") << Scenario{u"!TIX"_s + QString(100 * 1024, u'7'),
                                                false,
                                                noChange,
                                                {u"request"_s, u"failure [resourceUnavailable]"_s},
                                                {},
                                                {}};
    // The literal keeps its embedded null character, because the _s suffix takes the length from
    // the literal and does not stop at a terminator.
    QTest::addRow("control characters") << Scenario{
        u"!TIXb1\u0000/../x"_s, false, noChange, {u"request"_s, u"failure [resourceUnavailable]"_s}, {}, {}};
    QTest::addRow("empty code") << Scenario{
        QString(), false, noChange, {u"request"_s, u"failure [resourceUnavailable]"_s}, {}, {}};
    // The card holds a usable address but no end line, so none of it is used.
    QTest::addRow("truncated contact card")
        << Scenario{u"BEGIN:VCARD\r\nVERSION:4.0\r\nEMAIL:ada@example.com\r\n"_s, false, noChange,
                    {u"request"_s, u"failure [resourceUnavailable]"_s},           {},    {}};
    // Checking in needs the address alone, so a card without a name behaves like the full one.
    QTest::addRow("contact card without name")
        << Scenario{u"BEGIN:VCARD\r\nEMAIL:ada@example.com\r\nEND:VCARD"_s,
                    false,
                    noChange,
                    {u"request"_s, u"request "_s + ada, u"success booking=b1(in) "_s + ada},
                    adaChecksIn,
                    {}};
    QTest::addRow("contact card without address")
        << Scenario{u"BEGIN:VCARD\r\nN:Lovelace;Ada\r\nEND:VCARD"_s,    false, noChange,
                    {u"request"_s, u"failure [resourceUnavailable]"_s}, {},    {}};
  }

  void identifiesTheVisitor() {
    QFETCH(Scenario, scenario);
    // Must come before run(), which copies flags_ as its first step.
    scenario.arrange(bed_.platform(), flags_);
    run(scenario.input, scenario.byEmail);
    QCOMPARE(heard_, scenario.states);
    QCOMPARE(describedRequests(bed_.server().requests()), scenario.requests);
    QCOMPARE(announced_, scenario.announced);
  }

  // Without checkInAll the loaded resources filter scan and search; with it nothing does.
  void filtersByTheLoadedResourcesUnlessAllCount() {
    run(u"!TIXb1"_s);
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/scans"_s)[0].queryValues(u"allowed_resources[]"_s),
             QStringList{u"12"_s});
    flags_.checkInAll = true;
    // Drops the first visit's requests, so that index 0 below is the scan of the second visit. The
    // comparison of the code confirms it.
    bed_.server().clearRequests();
    run(u"!TIXb2"_s);
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/scans"_s)[0].queryValues(u"allowed_resources[]"_s),
             QStringList{});
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/scans"_s)[0].queryValues(u"code"_s),
             QStringList{u"!TIXb2"_s});
  }

  // The failure page shows the booking of the refused scan, never the previous visitor's.
  void aFailureShowsOnlyTheRefusedBooking() {
    run(u"!TIXb1"_s);
    QCOMPARE(heard_.last(), u"success booking=b1(in)"_s);
    // This visit ends without any booking, so a leftover b1 from the success before it would show
    // up in the line.
    run(u"CUS!c2"_s);
    QCOMPARE(heard_.last(), u"failure [resourceUnavailable]"_s);
    bed_.platform().scanStatusByCode.insert(u"!TIXb2"_s, u"scanned"_s);
    run(u"!TIXb2"_s);
    // The log still holds the earlier visits, so only its last two lines are compared. b2 reads
    // "(in)" because of the date set in init(), not because of the refused scan.
    QCOMPARE(heard_.mid(heard_.size() - 2),
             (QStringList{u"request"_s, u"failure booking=b2(in) [scanAlreadyScanned]"_s}));
  }

  void aSecondCallWhileOneRunsIsIgnored() {
    bed_.platform().addBooking(u"b9"_s, u"!TIXb9"_s, u"zoe@example.com"_s);
    // spawn() lets the first call run without waiting for it, so the second call meets a check-in
    // under way.
    spawn(controller_->checkInWithCode(u"!TIXb9"_s, flags_));
    runTask(controller_->checkInWithCode(u"!TIXb1"_s, flags_));
    settle();
    // settle() may already be content with the request state while the first visit is still
    // running, so the final state is awaited separately. A single scan proves the second call sent
    // nothing.
    QTRY_COMPARE(heard_.last(), u"success booking=b9(in)"_s);
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/scans"_s).size(), 1);
    // Once it is over, the next call runs.
    run(u"!TIXb1"_s);
    QCOMPARE(heard_.last(), u"success booking=b1(in)"_s);
  }

  void aContactCardPrefillsTheBookingNames() {
    // The controller is called directly below, because run() would set the hand-over flag and the
    // booking would not start here.
    flags_.hasBookableTile = true;
    const QString card =
        u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:O'Brien\\, Jr.;Mary \r\n Ann;;;\r\nFN:Mary Ann O'Brien\r\n"
        u"item1.EMAIL;TYPE=work:new\r\n comer@example.com\r\nEND:VCARD\r\n"_s;
    runTask(controller_->checkInWithCode(card, flags_));
    settle();
    // The booking starts with the names; its later states keep them.
    QVERIFY(heard_.contains(u"success email=newcomer@example.com names=Mary Ann/O'Brien, Jr."_s));
    // The given name comes first here, the reverse of the card's N line.
    QCOMPARE(controller_->state().customerParams, (CheckoutCustomerParams{u"Mary Ann"_s, u"O'Brien, Jr."_s}));
    QCOMPARE(bed_.server().requestsTo("GET", u"/api/v1/bookings"_s)[0].queryValues(u"filter[email]"_s),
             QStringList{u"newcomer@example.com"_s});
  }
};

// The visits wait for network answers, which need an application object and its event loop.
QTEST_MAIN(CheckInControllerIntegrationTest)
#include "check_in_controller_integration_test.moc"
