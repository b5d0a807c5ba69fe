/*
 * Puts a room with made-up services on the service selection page and checks how taps on tiles,
 * plus, minus and Continue change the booking flow, and when the page leads on to the durations.
 * All tests but the last go through open(), which shares one CheckInController with the page, so a
 * test can fill the selection beforehand and read the state afterwards. The last one hands over
 * just the resource and leaves the flow to the page. The room is built in memory and needs no
 * fetch, while the server's answers are delayed wherever a test must act during a request.
 */
#include "ui/pages/booking/service_selection_page.h"

#include "state/session/session_controller.h"
#include "support/booking_panel.h"
#include "support/close_flow.h"
#include "support/fake_platform/json_api_document.h"
#include "support/json_fixture.h"
#include "support/named_service.h"
#include "support/placeholder_page.h"
#include "support/shown_window.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/selection/grouped_item_selection.h"
#include "ui/kit/selection/quantity_input.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/time_selection_page.h"

#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
const QString kConfiguration = u"/api/v1/service-configuration"_s;
const QString kStarts = u"/api/v1/intervals/start"_s;
} // namespace

// The service selection page on the real flow holder against the fake platform over TLS.
class ServiceSelectionPageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestApp> app_;
  // Set by open() and shared with the page. In the last test the page has a flow of its own,
  // reached through page->flow().
  std::shared_ptr<CheckInController> flow_;

  Navigator& navigator() { return app_->navigator(); }

  // The fixture's room with services A, B and C of flexible duration, booked one at a time or in a
  // sequence up to `limit`.
  Resource room(bool multiService, bool sequence, qint64 limit) const {
    Resource resource = Resource::fromJson(bed_.platform().resources.at(0).toObject());
    // A copy, not a reference, because the list it comes from is cleared on the next line.
    const Service base = resource.bookingOptions.first();
    resource.bookingOptions.clear();
    // A, B and C differ from the fixture's service in id and name only. They keep its group, which
    // is why the tabbed test finds all three under one tab.
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s}) {
      Service service = base;
      service.id = name;
      service.name = name;
      resource.bookingOptions << service;
    }
    resource.allowMultiService = multiService;
    resource.createBookingSequence = sequence;
    resource.maxQuantity = limit;
    return resource;
  }

  // `selected` is the selection in the order of booking, and a repeated id counts as another unit:
  // {A, A, B} is A twice and B once. It is in the flow before the page is built, so the page has
  // to take it over from the state.
  ServiceSelectionPage* open(const Resource& resource, const QStringList& selected = {}) {
    app_->context().session()->updateDisplay(bookingPanel({bookingTile(resource.id)}));
    flow_ = std::make_shared<CheckInController>(resource, app_->context().session(),
                                                app_->context().services(), app_->context().http());
    // Each id must name one of the resource's services, as the iterator found is dereferenced
    // directly.
    for (const QString& id : selected) {
      flow_->addBookingOption(*std::find_if(resource.bookingOptions.begin(), resource.bookingOptions.end(),
                                            [&id](const Service& s) { return s.id == id; }));
    }
    navigator().push(new PlaceholderPage(ResourceSelectionPage::routeName()),
                     ResourceSelectionPage::routeName());
    auto* page = static_cast<ServiceSelectionPage*>(
        navigator().push(ServiceSelectionPage::route(app_->context(), flow_)));
    showWindow();
    return page;
  }

  void showWindow() { showExposed(app_->window(), {1280, 800}); }

  // The tests mostly call this again after a change instead of keeping the tiles, because a
  // changed quantity gives the page a new list.
  static QList<SelectionTile*> tiles(const ServiceSelectionPage* page) {
    QList<SelectionTile*> shown;
    for (QWidget* widget : page->selection()->itemWidgets()) {
      shown << static_cast<SelectionTile*>(widget);
    }
    return shown;
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    app_ = std::make_unique<TestApp>(bed_.environment());
  }

  // The flow was built on the app's session, services and HTTP client, so it is closed while they
  // still exist.
  void cleanup() {
    closeFlow(flow_);
    app_.reset();
  }

  // `maxima` holds the highest quantity each of A, B and C may reach, which is its own quantity
  // plus what the limit leaves free. It is empty in the rows without a sequence, where the tiles
  // have no quantity input.
  void theResourceDecidesTheModeAndTheLimit_data() {
    QTest::addColumn<bool>("multiService");
    QTest::addColumn<bool>("sequence");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("isSequence");
    QTest::addColumn<QList<int>>("maxima");
    QTest::addColumn<bool>("canContinue");
    // A sequence needs both flags, several services and a sequence; this row and the next set one
    // each and get the plain list.
    QTest::newRow("several services, no sequence")
        << true << false << qint64(3) << QStringList{} << false << QList<int>{} << false;
    QTest::newRow("a sequence of one service")
        << false << true << qint64(3) << QStringList{} << false << QList<int>{} << false;
    // Two of three units are taken, so one is free: A may go to 2 + 1 = 3, B and C to 0 + 1 = 1.
    QTest::newRow("limit 3 with A twice")
        << true << true << qint64(3) << QStringList{u"A"_s, u"A"_s} << true << QList<int>{3, 1, 1} << true;
    // Nothing is free, so each maximum equals the quantity it has, 2, 1 and 0, and no plus button
    // is enabled. Continue still is.
    QTest::newRow("limit 3 reached") << true << true << qint64(3) << QStringList{u"A"_s, u"A"_s, u"B"_s}
                                     << true << QList<int>{2, 1, 0} << true;
    // A limit of 0 means that nothing can be booked, not that there is no limit: every maximum is
    // 0 and Continue stays disabled.
    QTest::newRow("limit 0") << true << true << qint64(0) << QStringList{} << true << QList<int>{0, 0, 0}
                             << false;
  }

  void theResourceDecidesTheModeAndTheLimit() {
    QFETCH(bool, multiService);
    QFETCH(bool, sequence);
    QFETCH(qint64, limit);
    QFETCH(QStringList, selected);
    QFETCH(bool, isSequence);
    QFETCH(QList<int>, maxima);
    QFETCH(bool, canContinue);
    ServiceSelectionPage* page = open(room(multiService, sequence, limit), selected);
    QTRY_COMPARE(serviceIds(flow_->state().service), selected);
    QTRY_COMPARE(page->mode() == ServiceSelectionPage::Mode::bookingSequence, isSequence);
    QCOMPARE(page->continueButton()->isVisible(), isSequence);
    const QList<SelectionTile*> shown = tiles(page);
    QCOMPARE(shown.size(), 3);
    for (qsizetype i = 0; i < shown.size(); ++i) {
      QuantityInput* input = shown.at(i)->quantityInput();
      QCOMPARE(input != nullptr, isSequence);
      QCOMPARE(shown.at(i)->trailingLabel()->isVisible(), !isSequence);
      // Also keeps maxima.at(i) from being reached in the rows where that list is empty.
      if (input) {
        QCOMPARE(input->max(), maxima.at(i));
        QCOMPARE(input->plusButton()->isEnabled(), input->value() < maxima.at(i));
      }
    }
    // Without a sequence the button is hidden, so its enabled state is not looked at.
    if (isSequence) {
      QCOMPARE(page->continueButton()->isEnabled(), canContinue);
    }
  }

  void aDecrementRemovesOneUnitAndKeepsTheOrder() {
    ServiceSelectionPage* page = open(room(true, true, 4), {u"A"_s, u"B"_s, u"A"_s});
    QTRY_COMPARE(tiles(page).at(0)->quantityInput()->value(), 2);
    QTest::mouseClick(tiles(page).at(0)->quantityInput()->minusButton(), Qt::LeftButton);
    // Of A, B, A the first A goes; taking the last would leave A, B. The parentheses around the
    // list keep its commas from splitting the macro's arguments.
    QTRY_COMPARE(serviceIds(flow_->state().service), (QStringList{u"B"_s, u"A"_s}));
    QTRY_COMPARE(tiles(page).at(0)->quantityInput()->value(), 1);
    // Two of four units are left, so there is room for C, which must go to the end of the order.
    QTest::mouseClick(tiles(page).at(2)->quantityInput()->plusButton(), Qt::LeftButton);
    QTRY_COMPARE(serviceIds(flow_->state().service), (QStringList{u"B"_s, u"A"_s, u"C"_s}));
  }

  // More than 5 services, some in groups: every quantity change is a new list, back on the first tab.
  void aQuantityChangeReturnsToTheFirstTab() {
    // Six services in two groups give three tabs: one with all of them and one for each group.
    Resource resource = room(true, true, 4);
    const Service base = resource.bookingOptions.first();
    for (const QString& name : {u"D"_s, u"E"_s, u"F"_s}) {
      Service service = base;
      service.id = name;
      service.name = name;
      service.group = ServiceGroup{u"g"_s, u"Drinks"_s};
      resource.bookingOptions << service;
    }
    ServiceSelectionPage* page = open(resource);
    QVERIFY(page->selection()->isTabbed());
    // View all, then the fixture's "Rentals" with A, B and C, then "Drinks" with D, E and F.
    page->selection()->setCurrentTab(2);
    // The numbers are positions in the resource's own list of services, A at 0 to F at 5, and not
    // positions within the tab.
    QCOMPARE(page->selection()->shownItems(), (QList<int>{3, 4, 5}));
    // itemWidgets() runs through the tabs in turn: 0 to 5 on "View all", 6 to 8 for A to C, and 9
    // to 11 for D to F. So 9 is the tile of D on the tab now in front.
    auto* tile = static_cast<SelectionTile*>(page->selection()->itemWidgets().at(9));
    QTest::mouseClick(tile->quantityInput()->plusButton(), Qt::LeftButton);
    QTRY_COMPARE(serviceIds(flow_->state().service), QStringList{u"D"_s});
    QTRY_COMPARE(page->selection()->currentTab(), 0);
  }

  void continueTwiceAsksForOneConfiguration() {
    // One service is selected already, as Continue is disabled for an empty selection.
    ServiceSelectionPage* page = open(room(true, true, 4), {u"A"_s});
    offerDurations(bed_.server(), {30min, 60min});
    const QJsonObject configuration =
        loadJsonFixture(u"core/domain/service_configuration/fixtures/service_configuration.json"_s);
    // The delay keeps the button loading long enough for the second click to fall within the first
    // request.
    bed_.server().setAnswer("GET", kConfiguration,
                            FakeAnswer::json(jsonApiDocument(configuration.value(u"data"_s),
                                                             configuration.value(u"meta"_s).toObject()))
                                .after(600ms));
    QTRY_VERIFY(page->continueButton()->isEnabled());
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    QTRY_VERIFY(page->continueButton()->isLoading());
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), TimeSelectionPage::routeName(), 20000);
    // Counted after the durations page has come up, when a request from the second click would
    // have been recorded as well.
    QCOMPARE(bed_.server().requestsTo("GET", kConfiguration).size(), 1);
  }

  // The durations arrive while another page covers this one: no time page is pushed.
  void aCoveredPageDoesNotLeadOn() {
    // The limit of 0 does not matter here: without a sequence a tap on the tile books that one
    // service.
    ServiceSelectionPage* page = open(room(true, false, 0));
    offerDurations(bed_.server(), {30min, 60min}, 600ms);
    QTest::mouseClick(tiles(page).at(0), Qt::LeftButton);
    QTRY_VERIFY(tiles(page).at(0)->isLoading());
    navigator().push(new PlaceholderPage(u"Overlay"_s), u"Overlay"_s);
    // Waits on the flow because the navigator must not change. Once the action is `time`, the flow
    // has asked to lead on, and the covered page must let that pass.
    QTRY_COMPARE_WITH_TIMEOUT(flow_->state().action, std::optional(CheckInNextAction::time), 20000);
    QTest::qWait(100); // the state reaches the page on a later turn of the event loop
    QCOMPARE(navigator().topName(), u"Overlay"_s);
    // The placeholder, the service page and the overlay.
    QCOMPARE(navigator().depth(), 3);
  }

  // A second service tapped while the first one loads is not taken; only the first leads on.
  void aSecondServiceWhileOneLoadsIsIgnored() {
    ServiceSelectionPage* page = open(room(true, false, 0));
    offerDurations(bed_.server(), {30min, 60min}, 600ms);
    QTest::mouseClick(tiles(page).at(0), Qt::LeftButton);
    QTRY_VERIFY(tiles(page).at(0)->isLoading());
    QVERIFY(!tiles(page).at(1)->isLoading());
    // Both taps come during the first request, one on another service and one on the same. Had
    // either been taken, there would be a second request for starts, or B in the selection.
    QTest::mouseClick(tiles(page).at(1), Qt::LeftButton);
    QTest::mouseClick(tiles(page).at(0), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), TimeSelectionPage::routeName(), 20000);
    QCOMPARE(bed_.server().requestsTo("GET", kStarts).size(), 1);
    QCOMPARE(serviceIds(flow_->state().service), QStringList{u"A"_s});
    QCOMPARE(navigator().depth(), 3);
  }

  // On the first route with a flow of its own: one Back keeps the selection, the return to the first
  // page starts the next visitor afresh, and the last visitor's late state leads nowhere.
  void theFirstRouteStartsAfreshOnReturn() {
    const Resource resource = room(true, true, 4);
    app_->context().session()->updateDisplay(bookingPanel({bookingTile(resource.id)}));
    // This route takes the resource instead of a flow, and the page is the first on the stack.
    auto* page = static_cast<ServiceSelectionPage*>(
        navigator().push(ServiceSelectionPage::route(app_->context(), resource)));
    showWindow();
    QTest::mouseClick(tiles(page).at(1)->quantityInput()->plusButton(), Qt::LeftButton);
    QTRY_COMPARE(serviceIds(page->flow()->state().service), QStringList{u"B"_s});
    // Stands in for the durations page, so that one step forward and one Back can be tested
    // without a request.
    navigator().push(new PlaceholderPage(TimeSelectionPage::routeName()), TimeSelectionPage::routeName());
    navigator().pop();
    QCOMPARE(serviceIds(page->flow()->state().service), QStringList{u"B"_s});

    offerDurations(bed_.server(), {30min, 60min}, 800ms);
    QTRY_VERIFY(page->continueButton()->isEnabled());
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    QTRY_VERIFY(page->continueButton()->isLoading());
    // Weak, so that the test does not keep the old flow alive. Whether lock() gives the old
    // controller or null, the page must now have a different one.
    const std::weak_ptr<CheckInController> last = page->flow();
    // The stack is two deep, just as before the pop() above, so it is popToFirst() that makes the
    // page start afresh and not merely its being uncovered.
    navigator().push(new PlaceholderPage(u"Overlay"_s), u"Overlay"_s);
    navigator().popToFirst();
    QVERIFY(page->flow() != last.lock());
    QCOMPARE(page->flow()->state().service, std::nullopt);
    // The quantity of B was 1 for the last visitor. The tiles follow the new flow's state a little
    // later, hence the retry.
    QTRY_COMPARE(tiles(page).at(1)->quantityInput()->value(), 0);
    QVERIFY(!page->continueButton()->isLoading());
    // The last visitor's durations are on their way back.
    QTest::qWait(1500); // fixed window: they arrive within it and must push nothing
    QCOMPARE(navigator().depth(), 1);
  }
};

QTEST_MAIN(ServiceSelectionPageIntegrationTest)
#include "service_selection_page_integration_test.moc"
