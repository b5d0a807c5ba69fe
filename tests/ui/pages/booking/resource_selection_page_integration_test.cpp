/*
 * Clicks through the resource selection page in a real application window and checks which
 * resources it offers and where a tap leads. One TestBed serves the whole run and is reset before
 * each test, which then gets a TestApp of its own. A test first shapes the platform's data and
 * answers, then sets the panel on the session, fetches the resources and pushes the page, so the
 * order matters: the fetch sees what the platform holds at that moment. Results are read from the
 * navigator's stack, from the flow behind a room's listener and from the requests the server
 * recorded.
 */
#include "ui/pages/booking/resource_selection_page.h"

#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/booking_panel.h"
#include "support/booking_taps.h"
#include "support/fake_platform/json_api_document.h"
#include "support/placeholder_page.h"
#include "support/route_names.h"
#include "support/run_task.h"
#include "support/shown_window.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/selection/grouped_item_selection.h"
#include "ui/kit/selection/quantity_input.h"
#include "ui/kit/selection/selection_tab_bar.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/pages/booking/booking_page_frame.h"
#include "ui/pages/booking/booking_start_listener.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/booking/time_selection_page.h"
#include "ui/pages/checkout/host_select_page.h"
#include "ui/pages/start/welcome_page.h"
#include "ui/pages/status/off_schedule_page.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The resource selection page with the real holders against the fake platform over TLS.
class ResourceSelectionPageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  // Built from the bed's environment in init() and dropped in cleanup(), which Qt Test runs around
  // every data row too, so no route, session or flow passes from one row to the next.
  std::unique_ptr<TestApp> app_;

  Navigator& navigator() { return app_->navigator(); }

  // More rooms like the fixture's "12", with the ids and names given.
  void addRooms(const QStringList& names) {
    // A copy of the first room, so the new rooms keep all its other fields. One object serves the
    // whole loop, because append() stores its value at that moment. Rooms must be added before the
    // resources are fetched.
    QJsonObject room = bed_.platform().resources.at(0).toObject();
    for (const QString& name : names) {
      // The name doubles as the id, so a test can pass the same string to bookingTile(), to the
      // fetch and to tilesFor().
      room.insert(u"id"_s, name);
      room.insert(u"name"_s, name);
      bed_.platform().resources.append(room);
    }
  }

  // Loads the resources named in `ids` whatever tiles the panel has, so a test can have a tile
  // without a loaded resource or a loaded resource without a tile. The result is two routes deep,
  // a placeholder with the page on top, and the depths checked in the tests count from there.
  ResourceSelectionPage* open(const DisplayPanel& panel, const QStringList& ids = {u"12"_s, u"42"_s},
                              const std::optional<QString>& email = std::nullopt) {
    app_->context().session()->updateDisplay(panel);
    if (!runTask(app_->context().resourceDetails()->fetchResourceDetails(ids))) {
      // QVERIFY returns without a value and so does not fit a function that returns a pointer;
      // qFatal ends the run instead of letting a test go on with an empty page.
      qFatal("the resources did not load");
    }
    navigator().push(new PlaceholderPage(WelcomePage::routeName()), WelcomePage::routeName());
    auto* page = static_cast<ResourceSelectionPage*>(
        navigator().push(ResourceSelectionPage::route(app_->context(), email)));
    showExposed(app_->window(), {1280, 800});
    return page;
  }

  static QStringList names(const ResourceSelectionPage* page) {
    QStringList listed;
    for (const Resource& resource : page->resources()) {
      listed << resource.name;
    }
    return listed;
  }

private Q_SLOTS:
  // The server starts once for all tests. If this fails, Qt Test runs none of them.
  void initTestCase() { QVERIFY(bed_.start()); }

  // The tests change the platform's resources and the server's handlers without putting them back
  // and rely on this reset. The app comes after it, so that it starts on the restored data.
  void init() {
    QVERIFY(bed_.reset());
    app_ = std::make_unique<TestApp>(bed_.environment());
  }

  void cleanup() { app_.reset(); }

  // In these rows the heading says "Room" whenever resource 12 is listed, with the desk beside it
  // or not, and "Resource" for the desk alone and for an empty list.
  void listsTheResourcesAMainTileBooks_data() {
    QTest::addColumn<QList<DisplayItem>>("tiles");
    QTest::addColumn<QList<DisplayItem>>("secondary");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("title");
    QTest::newRow("both") << QList{bookingTile(u"12"_s), bookingTile(u"42"_s)} << QList<DisplayItem>{}
                          << QStringList{u"Meeting room"_s, u"Desk"_s} << u"Select your Room"_s;
    // Both resources are loaded by open(), so 12 is left out because its tile stands among the
    // secondary widgets, not because its data is missing.
    QTest::newRow("a secondary tile only") << QList{bookingTile(u"42"_s)} << QList{bookingTile(u"12"_s)}
                                           << QStringList{u"Desk"_s} << u"Select your Resource"_s;
    QTest::newRow("a tile without booking")
        << QList{bookingTile(u"12"_s, false), bookingTile(u"42"_s)} << QList<DisplayItem>{}
        << QStringList{u"Desk"_s} << u"Select your Resource"_s;
    // Tiles and loaded resources must meet: 99 has a tile but is not fetched, 42 is fetched but
    // has no tile, and 12, which has both, is the one listed.
    QTest::newRow("a tile of a resource not loaded")
        << QList{bookingTile(u"99"_s), bookingTile(u"12"_s)} << QList<DisplayItem>{}
        << QStringList{u"Meeting room"_s} << u"Select your Room"_s;
    QTest::newRow("none") << QList<DisplayItem>{} << QList<DisplayItem>{} << QStringList{}
                          << u"Select your Resource"_s;
  }

  void listsTheResourcesAMainTileBooks() {
    QFETCH(QList<DisplayItem>, tiles);
    QFETCH(QList<DisplayItem>, secondary);
    QFETCH(QStringList, listed);
    QFETCH(QString, title);
    DisplayPanel panel = bookingPanel(tiles);
    panel.secondaryWidgets = secondary;
    ResourceSelectionPage* page = open(panel);
    QCOMPARE(names(page), listed);
    // One widget per resource holds for these short lists. In a tabbed list a resource has a tile
    // on "View all" and another on its category's tab, so the counts would differ.
    QCOMPARE(page->selection()->itemWidgets().size(), listed.size());
    QCOMPARE(page->selection()->heading()->text(), title);
  }

  // `open` has three values: true and false put the room on or off schedule, and an empty optional
  // takes its periods away, which must lead to the same page as closed. The last row shows that a
  // panel allowing off-schedule bookings overrides a closed room.
  void aResourceNotOpenNowLeadsToTheClosedPage_data() {
    QTest::addColumn<bool>("offSchedule");
    QTest::addColumn<std::optional<bool>>("open");
    QTest::addColumn<QString>("next");
    QTest::newRow("closed") << false << std::optional(false) << OffSchedulePage::routeName();
    QTest::newRow("no opening hours at all")
        << false << std::optional<bool>() << OffSchedulePage::routeName();
    QTest::newRow("open") << false << std::optional(true) << TimeSelectionPage::routeName();
    QTest::newRow("closed, booked off schedule")
        << true << std::optional(false) << TimeSelectionPage::routeName();
  }

  void aResourceNotOpenNowLeadsToTheClosedPage() {
    QFETCH(bool, offSchedule);
    QFETCH(std::optional<bool>, open);
    QFETCH(QString, next);
    // Either branch has to run before open(), which loads the room.
    if (open) {
      bed_.platform().setOnSchedule(u"12"_s, *open);
    } else {
      // The platform's fixture holds dated periods, which would make the outcome hang on today's date.
      bed_.platform().availabilityPeriods.remove(u"12"_s);
    }
    // Durations are on offer in every row, so the closed page cannot come from a lack of free
    // times.
    offerDurations(bed_.server(), {30min, 60min});
    DisplayPanel panel = bookingPanel({bookingTile(u"12"_s)});
    panel.allowOffSchedule = offSchedule;
    // QFETCH has declared a local `open` that hides the method, hence the explicit `this`.
    ResourceSelectionPage* page = this->open(panel);
    QTest::mouseClick(page->tilesFor(u"12"_s).first(), Qt::LeftButton);
    // The macro polls and goes on as soon as the names match, so the limit of 20 seconds costs
    // time only when the test fails.
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), next, 20000);
    // open() left the placeholder and the resource page, so a closed page pushed on top of both
    // would give a depth of 3. A depth of 2 means that it took the resource page's place.
    if (next == OffSchedulePage::routeName()) {
      // Over the first route only, and no flow started.
      QCOMPARE(navigator().depth(), 2);
      QVERIFY(bed_.server().requestsTo("GET", u"/api/v1/intervals/start"_s).isEmpty());
    }
  }

  // The address goes in through the page's route and is read back from the room's flow after the
  // start has led on, so a start that lost it on the way would fail here.
  void theVisitorsAddressReachesTheFlow() {
    offerDurations(bed_.server(), {30min, 60min});
    ResourceSelectionPage* page = open(bookingPanel({bookingTile(u"12"_s)}), {u"12"_s}, u"v@example.com"_s);
    QTest::mouseClick(page->tilesFor(u"12"_s).first(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), TimeSelectionPage::routeName(), 20000);
    QCOMPARE(page->listenerFor(u"12"_s)->flow()->state().email, std::optional(u"v@example.com"_s));
  }

  // A new visitor books on the spot: the room, a service, a duration, into the checkout chain; Home
  // leaves nothing of the flow behind.
  void fromTheRoomThroughServiceAndDurationIntoTheChain() {
    // With this service added the room stops at the service page. The tests above leave it out,
    // and there a tap on the room goes straight to the durations.
    addFullDayService(bed_.platform());
    offerDurations(bed_.server(), {30min, 60min});
    app_->context().session()->updateDisplay(bookingPanel({bookingTile(u"12"_s), bookingTile(u"42"_s)}));
    QVERIFY(runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s, u"42"_s})));
    // No placeholder goes below this time: the page itself is the first route, so it outlives
    // popToFirst() and `page` can still be used at the end.
    auto* page =
        static_cast<ResourceSelectionPage*>(navigator().push(ResourceSelectionPage::route(app_->context())));
    app_->window().resize(1280, 800);
    app_->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app_->window()));

    QTest::mouseClick(page->tilesFor(u"12"_s).first(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), ServiceSelectionPage::routeName(), 20000);
    auto* services = static_cast<ServiceSelectionPage*>(navigator().top());
    tapPlus(*services, 1);
    tapContinue(*services);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), TimeSelectionPage::routeName(), 20000);
    auto* times = static_cast<TimeSelectionPage*>(navigator().top());
    // The page can be on top before its durations are in, so the test waits for both tiles before
    // it takes the second, 60 minutes.
    QTRY_COMPARE(times->tiles().size(), 2);
    QTest::mouseClick(times->tiles().at(1), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), HostSelectPage::routeName(), 20000);
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/order/bookings"_s).size(), 1);

    // Back at depth 1, the room's flow must be in its initial state again and its tile idle, or
    // the next visitor would meet the last one's booking.
    navigator().popToFirst();
    QCOMPARE(navigator().depth(), 1);
    QCOMPARE(page->listenerFor(u"12"_s)->flow()->state().status, StateStatus::initial);
    QVERIFY(!page->tilesFor(u"12"_s).first()->isLoading());
  }

  // The visitor goes Back while a choice is on its way: its answer leads nowhere when it comes, on
  // the page below or on the resource page.
  void aLateAnswerAfterBackLeadsNowhere_data() {
    // `stays` is the whole stack from bottom to top right after Back, and it must be the same once
    // the late answer is in. Two services put the service page in the way; a flexible duration
    // adds the durations page.
    QTest::addColumn<bool>("twoServices");
    QTest::addColumn<bool>("flexible");
    QTest::addColumn<QStringList>("stays");
    QTest::newRow("a service of fixed duration, back from the services")
        << true << false << QStringList{u"/"_s, ResourceSelectionPage::routeName()};
    QTest::newRow("a duration, back from the durations to the resources")
        << false << true << QStringList{u"/"_s, ResourceSelectionPage::routeName()};
    QTest::newRow("a duration, back from the durations to the services")
        << true << true
        << QStringList{u"/"_s, ResourceSelectionPage::routeName(), ServiceSelectionPage::routeName()};
  }

  void aLateAnswerAfterBackLeadsNowhere() {
    QFETCH(bool, twoServices);
    QFETCH(bool, flexible);
    QFETCH(QStringList, stays);
    if (twoServices) {
      addFullDayService(bed_.platform());
    }
    // QJsonObject and QJsonArray are values, so the edits below touch copies. The services have to
    // be put back into the room, and the room into the platform's list, for the fetch to see them.
    QJsonObject room = bed_.platform().resources.at(0).toObject();
    // Without a sequence a tap on a service leads on by itself; otherwise the service page would
    // wait for quantities and Continue.
    room.insert(u"create_booking_sequence"_s, false);
    QJsonArray services = room.value(u"services"_s).toArray();
    // With `flexible` set the condition is false at once and the services stay as they are.
    // Otherwise each is pinned to one length, minimum and maximum both 30, so no durations page
    // comes up.
    for (qsizetype i = 0; i < services.size() && !flexible; ++i) {
      QJsonObject service = services.at(i).toObject();
      service.insert(u"has_flexible_duration"_s, false);
      service.insert(u"min_duration"_s, 30);
      service.insert(u"max_duration"_s, 30);
      services.replace(i, service);
    }
    room.insert(u"services"_s, services);
    bed_.platform().resources.replace(0, room);
    // What is on its way when the visitor goes back: the times of a fixed service, or the order.
    offerDurations(bed_.server(), {30min, 60min}, flexible ? 0ms : 800ms);
    // The order is held back in every row. With fixed services the times take 800 ms before it, so
    // the cart's form can take 1600 ms or more to arrive, well inside the wait at the end.
    bed_.server().setHandler("POST", u"/api/v1/order/bookings"_s, [this](const RecordedRequest&) {
      return FakeAnswer::json(jsonApiDocument(bed_.platform().order)).after(800ms);
    });
    app_->context().session()->updateDisplay(bookingPanel({bookingTile(u"12"_s)}));
    QVERIFY(runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s})));
    navigator().push(new QLabel, u"/"_s);
    auto* page =
        static_cast<ResourceSelectionPage*>(navigator().push(ResourceSelectionPage::route(app_->context())));
    showExposed(app_->window(), {1300, 720});

    QTest::mouseClick(page->tilesFor(u"12"_s).first(), Qt::LeftButton);
    if (twoServices) {
      QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), ServiceSelectionPage::routeName(), 20000);
      auto* choice = static_cast<ServiceSelectionPage*>(navigator().top());
      QTest::mouseClick(choice->selection()->itemWidgets().first(), Qt::LeftButton);
    }
    if (flexible) {
      QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), TimeSelectionPage::routeName(), 20000);
      auto* times = static_cast<TimeSelectionPage*>(navigator().top());
      QTRY_COMPARE_WITH_TIMEOUT(times->tiles().size(), 2, 20000);
      QTest::mouseClick(times->tiles().first(), Qt::LeftButton);
    }
    // Held as a shared pointer so that the test goes on watching this very controller after Back,
    // whatever the page does with its own reference.
    const std::shared_ptr<CheckInController> flow = page->listenerFor(u"12"_s)->flow();
    // Back must come while the request is running; earlier or later there would be no late answer
    // to test.
    QTRY_COMPARE(flow->state().status, StateStatus::request);
    // Stays true once a form has been seen, even if a later state drops it. The connection is made
    // before Back so that the answer cannot slip by.
    bool answered = false;
    connect(flow.get(), &CheckInController::stateChanged, this,
            [&answered](const CheckInState&, const CheckInState& current) {
              answered = answered || current.checkoutForm.has_value();
            });
    QTest::mouseClick(navigator().top()->findChild<BookingPageFrame*>()->appBar()->backButton(),
                      Qt::LeftButton);
    QCOMPARE(routeNames(navigator()), stays);

    // The pages below have heard the cart's form by now.
    QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
    QCOMPARE(routeNames(navigator()), stays);
  }

  // In the tabbed list a room has a tile on "View all" and on its category's tab; both show its one
  // flow, which survives a new list of resources and leads on once.
  void oneFlowPerResourceAcrossTabsAndNewLists() {
    // With 12 and 42 these make seven resources, enough for the list to be tabbed.
    const QStringList rooms{u"Room 2"_s, u"Room 3"_s, u"Room 4"_s, u"Room 5"_s, u"Room 6"_s};
    addRooms(rooms);
    QList<DisplayItem> tiles{bookingTile(u"12"_s), bookingTile(u"42"_s)};
    for (const QString& room : rooms) {
      tiles << bookingTile(room);
    }
    // The start has to be pending still when the resources have been fetched a second time, hence
    // the longer delay.
    offerDurations(bed_.server(), {30min, 60min}, 1200ms);
    ResourceSelectionPage* page = open(bookingPanel(tiles), QStringList{u"12"_s, u"42"_s} + rooms);
    QVERIFY(page->selection()->isTabbed());
    QCOMPARE(page->tilesFor(u"12"_s).size(), 2);
    // Kept to compare addresses later: the same pointer after the new list means that the
    // listener, and the running flow with it, was not replaced.
    BookingStartListener* listener = page->listenerFor(u"12"_s);

    // Tab 0 is "View all" and tab 1 the room's category. The second of the room's two tiles is on
    // the latter, so that tab must be in front for the click to reach it.
    page->selection()->setCurrentTab(1);
    QTest::mouseClick(page->tilesFor(u"12"_s).at(1), Qt::LeftButton);
    QTRY_VERIFY(page->tilesFor(u"12"_s).at(0)->isLoading());
    QVERIFY(page->tilesFor(u"12"_s).at(1)->isLoading());
    QVERIFY(!page->tilesFor(u"42"_s).first()->isLoading());

    // The resources come anew while the start is on its way.
    QJsonObject renamed = bed_.platform().resources.at(1).toObject();
    // The desk is renamed, not the room being booked: the new name shows that the new list has
    // reached the page, while room 12 stays as it was.
    renamed.insert(u"name"_s, u"Standing desk"_s);
    bed_.platform().resources.replace(1, renamed);
    QVERIFY(runTask(
        app_->context().resourceDetails()->fetchResourceDetails(QStringList{u"12"_s, u"42"_s} + rooms)));
    QTRY_COMPARE(names(page).at(1), u"Standing desk"_s);
    QCOMPARE(page->listenerFor(u"12"_s), listener);
    // The tiles are asked for anew, as the new list may have brought new ones; the tile shown now
    // must still tell that the start is running.
    QVERIFY(page->tilesFor(u"12"_s).at(0)->isLoading());

    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), TimeSelectionPage::routeName(), 20000);
    QTest::qWait(200); // no second page follows
    // Placeholder, resources and durations make 3. If both tiles of the room, or the old and the
    // new list, had each led on, there would be a fourth route.
    QCOMPARE(navigator().depth(), 3);
  }
};

// The .moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(ResourceSelectionPageIntegrationTest)
#include "resource_selection_page_integration_test.moc"
