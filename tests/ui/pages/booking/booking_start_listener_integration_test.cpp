/*
 * Follows a booking from BookingStartListener::startBooking to the page it leads to, and checks
 * the route stack, the notifications and the requests that reached the fake server. The open
 * helper shapes resource 12 on the platform, sets the panel, loads the resource and puts the
 * listener on a page called HostPage. Delayed times give the tests a window in which to cover the
 * page, go home or look at a page still without times. The server runs for the whole class, while
 * each test gets its own TestApp.
 */
#include "ui/pages/booking/booking_start_listener.h"

#include "l10n/l10n.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/fixture_panel.h"
#include "support/open_times.h"
#include "support/placeholder_page.h"
#include "support/route_names.h"
#include "support/run_task.h"
#include "support/shown_window.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/kit/feedback/error_snack_bar.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/booking/time_selection_page.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/checkout/host_select_page.h"
#include "ui/pages/start/welcome_page.h"

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kStarts = u"/api/v1/intervals/start"_s;

// How the resource's one tile books: its services, and the road a booking takes.
enum class Offer { severalServices, flexible, fixedInstant, fixedCart };

// A terminal that only books, on the spot, the fixture's resource "12"; instantly when it books
// anonymously, else through a cart.
DisplayPanel bookingPanel(bool instant) {
  DisplayPanel panel = fixturePanel();
  panel.allowCheckIn = false;
  panel.allowCheckout = false;
  panel.allowBooking = true;
  panel.allowAnonymousBooking = instant;
  panel.showStartScreen = false;
  panel.widgets = {DisplayItem{u"w1"_s, u"12"_s, std::nullopt, std::nullopt, true}};
  panel.secondaryWidgets = {};
  return panel;
}

// Resource 12's visible service, made of fixed duration, or joined by a second one.
void offer(QJsonArray& resources, Offer offer) {
  // QJson values are copies: a change to the service has to be written back into its array, then
  // the resource, then the resources, or the platform would keep the old offer.
  QJsonObject resource = resources.at(0).toObject();
  QJsonArray services = resource.value(u"services"_s).toArray();
  QJsonObject service = services.at(0).toObject();
  if (offer == Offer::severalServices) {
    // A copy under another id is enough, as the case only needs two services to choose from.
    QJsonObject second = service;
    second.insert(u"id"_s, u"8"_s);
    services.append(second);
  } else if (offer != Offer::flexible) {
    // With equal bounds of 30 and no flexibility there is one possible duration, so nothing is
    // left for the visitor to choose. The flexible case changes nothing and relies on the
    // fixture's service being flexible already.
    service.insert(u"has_flexible_duration"_s, false);
    service.insert(u"min_duration"_s, 30);
    service.insert(u"max_duration"_s, 30);
    services.replace(0, service);
  }
  resource.insert(u"services"_s, services);
  resources.replace(0, resource);
}

} // namespace

// Lets the data tables carry an Offer in a QVariant. The macro specialises a Qt template, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Offer)

// The listener on a page in a window, with the real flow holder against the fake platform over TLS.
class BookingStartListenerIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestApp> app_;

  // The page that holds the listener, over a first page unless it is the first itself.
  BookingStartListener* open(Offer kind, bool first = false) {
    // Comes before the fetch below, so that the details loaded into the app match the resource
    // handed to the listener.
    offer(bed_.platform().resources, kind);
    // Only fixedCart turns anonymous booking off. The cases with several services or a flexible
    // one run on the instant panel too, but stop at a page before any booking.
    app_->context().session()->updateDisplay(bookingPanel(kind != Offer::fixedCart));
    if (!runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s}))) {
      qFatal("the resources did not load");
    }
    Navigator& navigator = app_->navigator();
    // By default HostPage is the second route. With first set it is the bottom one, so that
    // popToFirst returns to it instead of removing it.
    if (!first) {
      navigator.push(new PlaceholderPage(WelcomePage::routeName()), WelcomePage::routeName());
    }
    auto* page = new QLabel(u"host"_s);
    navigator.push(page, u"HostPage"_s);
    showExposed(app_->window());
    return new BookingStartListener(app_->context(), page,
                                    Resource::fromJson(bed_.platform().resources.at(0).toObject()));
  }

  // Searches the window's whole object tree, so it also finds a second snack bar that
  // notifications().current() would not show.
  QList<ErrorSnackBar*> notificationsShown() const { return app_->window().findChildren<ErrorSnackBar*>(); }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    offerTimesFromNow(bed_.server());
    app_ = std::make_unique<TestApp>(bed_.environment());
  }

  // Takes the window, the navigator and the context down before the next init resets the bed they
  // talk to.
  void cleanup() { app_.reset(); }

  void aStartedBookingLeadsOnByWhatTheResourceOffers_data() {
    QTest::addColumn<Offer>("kind");
    QTest::addColumn<QStringList>("stack");
    QTest::newRow("several services")
        << Offer::severalServices
        << QStringList{WelcomePage::routeName(), u"HostPage"_s, ServiceSelectionPage::routeName()};
    QTest::newRow("one flexible service")
        << Offer::flexible
        << QStringList{WelcomePage::routeName(), u"HostPage"_s, TimeSelectionPage::routeName()};
    // HostPage is missing from this stack on purpose: going back from the success page must not
    // lead to the page that started the booking.
    QTest::newRow("fixed, instant: the success page over the first route only")
        << Offer::fixedInstant << QStringList{WelcomePage::routeName(), SuccessPage::routeName()};
    QTest::newRow("fixed, through a cart: the chain's first page")
        << Offer::fixedCart
        << QStringList{WelcomePage::routeName(), u"HostPage"_s, HostSelectPage::routeName()};
  }

  void aStartedBookingLeadsOnByWhatTheResourceOffers() {
    QFETCH(Offer, kind);
    QFETCH(QStringList, stack);
    BookingStartListener* listener = open(kind);
    // Set up before the start, so that the first recorded signal is the change to true.
    QSignalSpy loading(listener, &BookingStartListener::loadingChanged);

    listener->startBooking();

    QTRY_COMPARE_WITH_TIMEOUT(routeNames(app_->navigator()), stack, 20000);
    QCOMPARE(loading.first().first().toBool(), true);
    QVERIFY(notificationsShown().isEmpty());
  }

  // The flexible service's times are still on their way when its time page opens.
  void theTimePageOpensBeforeTheTimesArrive() {
    offerTimesFromNow(bed_.server(), 3000ms);
    BookingStartListener* listener = open(Offer::flexible);
    listener->startBooking();
    // The limit of 2000 ms is shorter than the 3000 ms delay of the times, so a page that waited
    // for them would fail here.
    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), TimeSelectionPage::routeName(), 2000);
    QCOMPARE(listener->flow()->state().durationOptions, std::nullopt);
  }

  void noFreeStartIsOneNotification() {
    offerTimesFromNow(bed_.server(), {}, false);
    BookingStartListener* listener = open(Offer::fixedInstant);
    listener->startBooking();
    QTRY_VERIFY_WITH_TIMEOUT(app_->notifications().current(), 20000);
    QCOMPARE(app_->notifications().current()->title()->text(), u"Resource is unavailable"_s);
    QCOMPARE(L10n().resourceUnavailable(), u"Resource is unavailable"_s);
    // A second one would follow at once.
    QTest::qWait(300);
    QCOMPARE(notificationsShown().size(), 1);
    QCOMPARE(app_->navigator().topName(), u"HostPage"_s);
    // The failed start must also end the loading state, not just notify.
    QVERIFY(!listener->loading());
  }

  void aDoubleTapStartsOnce() {
    BookingStartListener* listener = open(Offer::fixedInstant);
    listener->startBooking();
    // Follows without a turn of the event loop in between, so the first call must already have
    // marked the start as running.
    listener->startBooking();
    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), SuccessPage::routeName(), 20000);
    QCOMPARE(bed_.server().requestsTo("GET", kStarts).size(), 1);
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/bookings/instant"_s).size(), 1);
  }

  void aSuccessWhileCoveredLeadsNowhere() {
    offerTimesFromNow(bed_.server(), 1000ms);
    BookingStartListener* listener = open(Offer::fixedInstant);
    listener->startBooking();
    // Once the request is in, its answer is still held back for 1000 ms, which leaves time to lay
    // the cover over the page first.
    QTRY_VERIFY_WITH_TIMEOUT(!bed_.server().requestsTo("GET", kStarts).isEmpty(), 20000);
    app_->navigator().push(new QLabel(u"cover"_s), u"Overlay"_s, RouteKind::overlay);

    // Waits on the flow's state, since no route change will tell that the booking went through.
    QTRY_COMPARE_WITH_TIMEOUT(listener->flow()->state().status, StateStatus::success, 20000);
    QVERIFY(listener->flow()->state().booking);
    // The listener hears the state on the next turn of the event loop.
    QTest::qWait(200);
    QCOMPARE(routeNames(app_->navigator()),
             (QStringList{WelcomePage::routeName(), u"HostPage"_s, u"Overlay"_s}));
  }

  // The visitor went home while the times were on their way: they arrive for nobody, and the next
  // start begins afresh on a new holder.
  void aReturnToTheFirstRouteEndsTheFlow() {
    offerTimesFromNow(bed_.server(), 1500ms);
    BookingStartListener* listener = open(Offer::fixedInstant, true);
    listener->startBooking();
    QTRY_VERIFY_WITH_TIMEOUT(listener->loading(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!bed_.server().requestsTo("GET", kStarts).isEmpty(), 20000);
    // Weak, so that the test does not keep the old holder alive. If it is already gone, lock()
    // gives null, and the comparison below still holds for a new holder.
    const std::weak_ptr<CheckInController> abandoned = listener->flow();
    QSignalSpy loading(listener, &BookingStartListener::loadingChanged);
    // HostPage is the first route here, so something has to lie over it before popToFirst can be a
    // return.
    app_->navigator().push(new PlaceholderPage(CheckInPage::routeName()), CheckInPage::routeName());
    app_->navigator().popToFirst();

    QVERIFY(listener->flow() != abandoned.lock());
    QCOMPARE(listener->flow()->state().status, StateStatus::initial);
    // The spy was created while loading was already true, so its one signal is the change back to
    // false.
    QCOMPARE(loading.size(), 1);
    QVERIFY(!listener->loading());
    // The times come back within this wait.
    QTest::qWait(2500); // fixed window: they must start no booking
    QCOMPARE(routeNames(app_->navigator()), QStringList{u"HostPage"_s});
    // The times were due after 1500 ms, within the wait of 2500 ms. A flow still alive would have
    // gone on to book by then.
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/bookings/instant"_s).size(), 0);

    offerTimesFromNow(bed_.server());
    listener->startBooking();
    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), SuccessPage::routeName(), 20000);
    // One request from the abandoned start and one from the new one.
    QCOMPARE(bed_.server().requestsTo("GET", kStarts).size(), 2);
  }

  // One step back is not a return: the holder and its flow stay.
  void aStepBackKeepsTheHolder() {
    BookingStartListener* listener = open(Offer::flexible, true);
    listener->startBooking();
    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), TimeSelectionPage::routeName(), 20000);
    // Held strongly, unlike in the test above: the old holder cannot be freed and its address
    // reused, so equality means the same object.
    const std::shared_ptr<CheckInController> holder = listener->flow();
    app_->navigator().pop();
    QCOMPARE(listener->flow(), holder);
  }

  void theHolderClosesWithItsOwner() {
    BookingStartListener* listener = open(Offer::flexible);
    const std::weak_ptr<CheckInController> holder = listener->flow();
    // Removes HostPage, which lies over the welcome page. The holder may go only on a later turn
    // of the event loop, hence the retrying check.
    app_->navigator().pop();
    QTRY_VERIFY(holder.expired());
  }
};

QTEST_MAIN(BookingStartListenerIntegrationTest)
#include "booking_start_listener_integration_test.moc"
