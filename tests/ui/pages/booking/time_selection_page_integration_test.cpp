/*
 * Opens the durations page on a flow whose booking has been started and checks what it shows and
 * where a tap or a failed start leads. open() either runs the start to its end, so the tiles are
 * there at once, or leaves it running, so the page is seen while it waits. The test and the page
 * share the flow: taps go through the page, and the outcome is read from the flow's state, the
 * navigator, the app's notifications and the recorded order requests. The server's answers must be
 * set before open(), because the start already asks for the durations.
 */
#include "ui/pages/booking/time_selection_page.h"

#include "core/async/spawn.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/booking_panel.h"
#include "support/close_flow.h"
#include "support/fake_platform/json_api_document.h"
#include "support/placeholder_page.h"
#include "support/run_task.h"
#include "support/shown_window.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/kit/feedback/error_snack_bar.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/layout/fixed_height_grid_layout.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/pages/booking/booking_page_frame.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/checkout/checkout_confirmation_page.h"
#include "ui/pages/checkout/host_select_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
const QString kOrderBookings = u"/api/v1/order/bookings"_s;
} // namespace

// The time selection page on the real flow holder against the fake platform over TLS.
class TimeSelectionPageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestApp> app_;
  // Made by open() and held here too, so the state can still be read after the page has gone.
  std::shared_ptr<CheckInController> flow_;

  Navigator& navigator() { return app_->navigator(); }

  // Reads the platform's first room anew on each call.
  Resource room() const { return Resource::fromJson(bed_.platform().resources.at(0).toObject()); }

  // The flow of the fixture's room, its booking started on the given panel (its durations fetched
  // unless `wait` is false), under a first page.
  TimeSelectionPage* open(const DisplayPanel& panel, bool wait = true) {
    app_->context().session()->updateDisplay(panel);
    flow_ = std::make_shared<CheckInController>(room(), app_->context().session(), app_->context().services(),
                                                app_->context().http());
    // runTask() comes back when the start has finished. spawn() comes back with the start still
    // under way, so the page is pushed before the durations are in.
    if (wait) {
      runTask(flow_->startBooking({}));
    } else {
      spawn(flow_->startBooking({}));
    }
    navigator().push(new PlaceholderPage(ResourceSelectionPage::routeName()),
                     ResourceSelectionPage::routeName());
    auto* page =
        static_cast<TimeSelectionPage*>(navigator().push(TimeSelectionPage::route(app_->context(), flow_)));
    showExposed(app_->window(), {1280, 800});
    return page;
  }

  static QStringList titles(const TimeSelectionPage* page) {
    QStringList shown;
    for (const SelectionTile* tile : page->tiles()) {
      shown << tile->title();
    }
    return shown;
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    app_ = std::make_unique<TestApp>(bed_.environment());
  }

  // The flow goes first, as a start left running by open() still uses the app's session and HTTP
  // client.
  void cleanup() {
    closeFlow(flow_);
    app_.reset();
  }

  void showsTheOfferedDurationsInTheirOrder() {
    // The list is out of order on purpose, so a page that sorted it would fail. The last value
    // shows that seconds are cut off and not rounded: 59 min 59 s reads "59 min", not "1 h".
    // Minutes after an hour have two digits, as in "1 h 05 min".
    offerDurations(bed_.server(), {45min, 60min, 90min, 65min, 59min + 59s});
    TimeSelectionPage* page = open(bookingPanel({bookingTile(u"12"_s)}));
    QCOMPARE(titles(page),
             (QStringList{u"45 min"_s, u"1 h"_s, u"1 h 30 min"_s, u"1 h 05 min"_s, u"59 min"_s}));
    QVERIFY(!page->showsSpinner());
  }

  // The bar shows the title once the page's heading has scrolled away; a terminal in portrait shows
  // two columns.
  void theBarTakesTheTitleAndTheTerminalTwoColumns() {
    // Eight tiles in a single column are taller than the window of 800 pixels, which gives the
    // page something to scroll.
    offerDurations(bed_.server(), {30min, 60min, 90min, 120min, 150min, 180min, 210min, 240min});
    TimeSelectionPage* page = open(bookingPanel({bookingTile(u"12"_s)}));
    QCOMPARE(page->tiles().size(), 8);
    QCOMPARE(page->frame()->appBar()->titleOpacityTarget(), 0.0);
    auto* scroll = page->findChild<QScrollArea*>();
    // The scroll range is known only after the layout has run, hence the retry. It must be well
    // above zero, or the scrolling below would prove nothing.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 200);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QTRY_COMPARE(page->frame()->appBar()->titleOpacityTarget(), 1.0);
    QCOMPARE(page->grid()->grid().columns, 1);
    // Now the window is higher than wide, while the 1280 by 800 of open() gave one column.
    app_->window().resize(2160, 3840);
    QTRY_COMPARE(page->grid()->grid().columns, 2);
  }

  void showsTheSpinnerUntilTheDurationsCome() {
    offerDurations(bed_.server(), {30min, 60min}, 800ms);
    // With the default wait the durations would be in before the page exists, and the spinner
    // could not be seen.
    TimeSelectionPage* page = open(bookingPanel({bookingTile(u"12"_s)}), false);
    QVERIFY(page->showsSpinner());
    QVERIFY(page->tiles().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(page->tiles().size(), 2, 20000);
    QVERIFY(!page->showsSpinner());
  }

  void aTapLeadsOnByHowThePanelBooks_data() {
    // `orders` counts the order requests sent by the time the next page is up: none for an
    // anonymous panel, one for a cart.
    QTest::addColumn<bool>("anonymous");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("orders");
    QTest::newRow("anonymous: to the confirmation") << true << CheckoutConfirmationPage::routeName() << 0;
    QTest::newRow("cart: into the checkout chain") << false << HostSelectPage::routeName() << 1;
  }

  void aTapLeadsOnByHowThePanelBooks() {
    QFETCH(bool, anonymous);
    QFETCH(QString, next);
    QFETCH(int, orders);
    offerDurations(bed_.server(), {30min, 60min});
    TimeSelectionPage* page = open(bookingPanel({bookingTile(u"12"_s)}, anonymous));
    QTest::mouseClick(page->tiles().at(1), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), next, 20000);
    // The second tile is the 60 minutes. The flow keeps the duration in seconds, so the expected
    // value is converted to the same type.
    QCOMPARE(flow_->state().duration, std::optional(std::chrono::seconds(60min)));
    QCOMPARE(bed_.server().requestsTo("POST", kOrderBookings).size(), orders);
  }

  void tapsDuringAnOrderMakeOneOrder() {
    offerDurations(bed_.server(), {30min, 60min});
    TimeSelectionPage* page = open(bookingPanel({bookingTile(u"12"_s)}));
    // Replaces the order's answer after the page is open but before the first tap, with a delay
    // that leaves time for the other two.
    bed_.server().setHandler("POST", kOrderBookings, [this](const RecordedRequest&) {
      return FakeAnswer::json(jsonApiDocument(bed_.platform().order)).after(600ms);
    });
    QTest::mouseClick(page->tiles().at(0), Qt::LeftButton);
    QTRY_VERIFY(page->tiles().at(0)->isLoading());
    QVERIFY(!page->tiles().at(1)->isLoading());
    // A second tap on the same tile and one on the other, both during the order. One request and a
    // duration still at 30 minutes show that neither was taken.
    QTest::mouseClick(page->tiles().at(0), Qt::LeftButton);
    QTest::mouseClick(page->tiles().at(1), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(navigator().topName() != TimeSelectionPage::routeName(), 20000);
    QCOMPARE(bed_.server().requestsTo("POST", kOrderBookings).size(), 1);
    QCOMPARE(flow_->state().duration, std::optional(std::chrono::seconds(30min)));
  }

  // The flow goes back to the choice of service: the page goes, and its errors are still shown.
  void noFreeStartPopsThePageWithItsErrorsShown() {
    // An empty list with status 200: the request succeeds, yet there is no start to offer. The
    // delay lets the page come up with its spinner first.
    bed_.server().setAnswer("GET", u"/api/v1/intervals/start"_s,
                            FakeAnswer::raw(200, "[]", "application/json").after(500ms));
    TimeSelectionPage* page = open(bookingPanel({bookingTile(u"12"_s)}), false);
    QVERIFY(page->showsSpinner());
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), ResourceSelectionPage::routeName(), 20000);
    // The message is looked up in the app's notification host and not on the page, which has been
    // popped by now.
    QTRY_VERIFY(app_->notifications().current());
    QCOMPARE(app_->notifications().current()->title()->text(), u"Resource is unavailable"_s);
  }

  // A resource no tile of the panel books: nothing is sent, the visitor is told once.
  void aResourceWithoutTileSendsNothing() {
    offerDurations(bed_.server(), {30min, 60min});
    // The flow is for room 12 while the panel has a tile for 42 only. The durations load all the
    // same, so there is a tile to tap, and the tap is what finds that no tile fits.
    TimeSelectionPage* page = open(bookingPanel({bookingTile(u"42"_s)}));
    QTest::mouseClick(page->tiles().at(0), Qt::LeftButton);
    QTRY_VERIFY(app_->notifications().current());
    QCOMPARE(app_->notifications().current()->title()->text(), u"Resource is unavailable"_s);
    QCOMPARE(bed_.server().requestsTo("POST", kOrderBookings).size(), 0);
    QCOMPARE(navigator().topName(), TimeSelectionPage::routeName());
  }
};

QTEST_MAIN(TimeSelectionPageIntegrationTest)
#include "time_selection_page_integration_test.moc"
