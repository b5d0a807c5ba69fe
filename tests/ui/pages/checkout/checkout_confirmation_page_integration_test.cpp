#include "ui/pages/checkout/checkout_confirmation_page.h"

#include "core/async/spawn.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/booking_panel.h"
#include "support/booking_taps.h"
#include "support/cart_flow.h"
#include "support/close_flow.h"
#include "support/expiring_order.h"
#include "support/fake_platform/json_api_document.h"
#include "support/json_fixture.h"
#include "support/manual_clock.h"
#include "support/named_service.h"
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
#include "ui/kit/selection/selection_tile.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/pages/booking/booking_start_listener.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/booking/time_selection_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/checkout/checkout_chain_frame.h"
#include "ui/pages/checkout/checkout_confirmation_line.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/host_select_page.h"
#include "ui/pages/status/session_error_page.h"
#include "ui/theming/icon_glyphs.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr auto kExpiryCheck = 100ms;
// Long enough for two checks, with one to spare.
constexpr auto kTwoChecks = 3 * kExpiryCheck;

// Wholly inside every widget that holds it, up to its window: nothing of it is cut off or scrolled
// away.
bool wholyInView(const QWidget* widget) {
  for (const QWidget* holder = widget->parentWidget(); holder; holder = holder->parentWidget()) {
    if (!holder->rect().contains(QRect(widget->mapTo(holder, QPoint(0, 0)), widget->size()))) {
      return false;
    }
  }
  return widget->isVisible();
}

bool scrollsWithAnArea(const QWidget* widget) {
  for (const QWidget* holder = widget->parentWidget(); holder; holder = holder->parentWidget()) {
    if (qobject_cast<const QAbstractScrollArea*>(holder)) {
      return true;
    }
  }
  return false;
}

} // namespace

// The confirmation page on the real flow holder against the fake platform: the cart road and the
// anonymous road to the success page, and its edits back into the real pages of the booking road.
class CheckoutConfirmationPageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<ManualClock> clock_;
  std::unique_ptr<TestApp> app_;
  std::shared_ptr<CheckInController> flow_;
  DateTime expiration_;

  Navigator& navigator() { return app_->navigator(); }

  // The pages the flow passed through, then the confirmation.
  CheckoutConfirmationPage* openPage(const QStringList& below = {}) {
    navigator().push(new QLabel, u"/"_s);
    for (const QString& name : below) {
      navigator().push(new PlaceholderPage(name), name);
    }
    app_->window().show();
    return qobject_cast<CheckoutConfirmationPage*>(
        navigator().push(CheckoutConfirmationPage::route(app_->context(), flow_)));
  }

  CheckoutConfirmationLine* line(CheckoutConfirmationPage* page, char32_t glyph) {
    for (CheckoutConfirmationLine* one : page->lines()) {
      if (one->glyph() == glyph) {
        return one;
      }
    }
    return nullptr;
  }

  ReturnToStartDialog* dialog() { return qobject_cast<ReturnToStartDialog*>(navigator().top()); }

  // The cart flow with a host chosen and the visitor's name and address given.
  void startAnsweredCartFlow() {
    flow_ = startCartFlow(bed_, app_->context());
    CheckoutRichSelectItem grace;
    grace.value = u"h-7"_s;
    grace.title = u"Grace Hopper"_s;
    flow_->setValue(u"booking.host"_s, grace.value, CheckInController::Publishing::publish, grace);
    flow_->setValue(u"customer.given_name"_s, u"Ada"_s);
    flow_->setValue(u"customer.family_name"_s, u"Lovelace"_s);
    flow_->setValue(u"customer.email"_s, u"ada@example.test"_s);
  }

  // A row of every kind: resource, services, host and personal information.
  CheckoutConfirmationPage* openFourRows() {
    startAnsweredCartFlow();
    return openPage();
  }

  // The room (resource 12) books through the cart on a panel of two tiles, with its fixture's
  // service and, with `second`, "Full day" too; its form has no host, so the chain begins with the
  // forms page.
  void offerTheRoom(bool second) {
    if (second) {
      addFullDayService(bed_.platform());
    }
    QJsonArray components;
    for (const QJsonValue& component : bed_.platform().checkoutForm.value(u"components"_s).toArray()) {
      if (component.toObject().value(u"key"_s) != u"booking"_s) {
        components.append(component);
      }
    }
    bed_.platform().checkoutForm.insert(u"components"_s, components);
    offerDurations(bed_.server(), {30min, 60min});
    app_->context().session()->updateDisplay(bookingPanel({bookingTile(u"12"_s), bookingTile(u"42"_s)}));
    if (!runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s, u"42"_s}))) {
      qFatal("the resources did not load");
    }
  }

  // The first duration of the time page on top, which leads into the chain.
  void chooseTheFirstDuration() {
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), TimeSelectionPage::routeName(), 20000);
    auto* times = static_cast<TimeSelectionPage*>(navigator().top());
    QTRY_COMPARE_WITH_TIMEOUT(times->tiles().size(), 2, 20000);
    QTest::mouseClick(times->tiles().first(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), FormsPage::routeName(), 20000);
  }

  // The confirmation over the chain's pages, as the forms page hands on once it is answered.
  CheckoutConfirmationPage* pushConfirmation(const std::shared_ptr<CheckInController>& flow) {
    return qobject_cast<CheckoutConfirmationPage*>(
        navigator().push(CheckoutConfirmationPage::route(app_->context(), flow)));
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    clock_ = clockStoppedNow();
    TimerDurations durations;
    durations.orderExpiryCheck = kExpiryCheck;
    app_ = std::make_unique<TestApp>(bed_.environment(), clock_.get(), durations);
    app_->window().resize(1024, 768);
    expiration_ = expireOrderAfter(bed_.platform(), *clock_, 10min);
  }

  void cleanup() {
    closeFlow(flow_);
    app_.reset();
  }

  // Rows for what was chosen; an edit button only where its page is in the stack.
  void rowsAndEditButtons_data() {
    QTest::addColumn<QStringList>("below");
    QTest::addColumn<bool>("editResource");
    QTest::addColumn<bool>("editHost");
    QTest::addColumn<bool>("editForms");
    QTest::newRow("every page passed") << QStringList{ResourceSelectionPage::routeName(),
                                                      HostSelectPage::routeName(), FormsPage::routeName()}
                                       << true << true << true;
    QTest::newRow("straight from the start") << QStringList{} << false << false << false;
    QTest::newRow("forms only") << QStringList{FormsPage::routeName()} << false << false << true;
  }

  void rowsAndEditButtons() {
    QFETCH(QStringList, below);
    QFETCH(bool, editResource);
    QFETCH(bool, editHost);
    QFETCH(bool, editForms);
    startAnsweredCartFlow();
    CheckoutConfirmationPage* page = openPage(below);

    QTRY_VERIFY(line(page, IconGlyph::user));
    CheckoutConfirmationLine* resource = page->lines().first();
    QCOMPARE(resource->title()->text(), u"Room"_s);
    QCOMPARE(resource->subtitle()->text(), u"Meeting room"_s);
    QCOMPARE(resource->editButton() != nullptr, editResource);
    CheckoutConfirmationLine* host = line(page, IconGlyph::person);
    QVERIFY(host);
    QCOMPARE(host->title()->text(), u"Host"_s);
    QCOMPARE(host->subtitle()->text(), u"Grace Hopper"_s);
    QCOMPARE(host->editButton() != nullptr, editHost);
    CheckoutConfirmationLine* person = line(page, IconGlyph::user);
    QCOMPARE(person->title()->text(), u"Personal Information"_s);
    QCOMPARE(person->subtitle()->text(), u"Ada Lovelace, ada@example.test"_s);
    QCOMPARE(person->editButton() != nullptr, editForms);

    if (editForms) {
      // The answers stay for the forms page to show again.
      QTest::mouseClick(person->editButton(), Qt::LeftButton);
      QTRY_COMPARE(navigator().topName(), FormsPage::routeName());
      QVERIFY(flow_->state().result.contains(u"customer"_s));
    }
  }

  void noHostAndNoCustomerNoRows() {
    flow_ = startCartFlow(bed_, app_->context());
    CheckoutConfirmationPage* page = openPage();
    QTRY_VERIFY(!page->lines().isEmpty());
    QVERIFY(!line(page, IconGlyph::person));
    QVERIFY(!line(page, IconGlyph::user));
  }

  void cancelAsksAndOnlyBackToStartLeaves() {
    flow_ = startCartFlow(bed_, app_->context());
    CheckoutConfirmationPage* page = openPage({FormsPage::routeName()});
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog());
    QTest::mouseClick(dialog()->continueButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator().top(), page);
    QCOMPARE(navigator().depth(), 3);

    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog());
    QTest::mouseClick(dialog()->backToStart(), Qt::LeftButton);
    QTRY_COMPARE(navigator().depth(), 1);
  }

  // Two presses, one order: the second press finds the first submission running.
  void aDoubleConfirmPostsOneOrder() {
    flow_ = startCartFlow(bed_, app_->context());
    bed_.server().clearRequests();
    CheckoutConfirmationPage* page = openPage();
    QTRY_VERIFY(!page->lines().isEmpty());
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), SuccessPage::routeName(), 10000);
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/order"_s).size(), 1);
  }

  // The anonymous road books at once, and has no order that could expire.
  void theAnonymousFlowBooksOnceWithoutAnExpiryCheck() {
    flow_ = startAnonymousFlow(bed_, app_->context());
    QVERIFY(!flow_->state().order);
    bed_.server().clearRequests();
    CheckoutConfirmationPage* page = openPage({TimeSelectionPage::routeName()});
    // An expiry check would have returned to the first page by now.
    QTest::qWait(static_cast<int>(kTwoChecks.count()));
    QCOMPARE(navigator().top(), page);
    for (CheckoutConfirmationLine* one : page->lines()) {
      QVERIFY(one->glyph() != IconGlyph::person && one->glyph() != IconGlyph::user);
    }
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), SuccessPage::routeName(), 10000);
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/bookings/instant"_s).size(), 1);
    QVERIFY(bed_.server().requestsTo("POST", u"/api/v1/order"_s).isEmpty());
  }

  // An order that expires while it is being submitted still ends on the success page.
  void anOrderExpiringDuringTheSubmitEndsOnTheSuccessPage() {
    flow_ = startCartFlow(bed_, app_->context());
    const QJsonValue created =
        loadJsonFixture(u"core/domain/order/fixtures/checkout_result.json"_s).value(u"data"_s);
    bed_.server().setAnswer("POST", u"/api/v1/order"_s,
                            FakeAnswer::json(jsonApiDocument(created)).after(1000ms));
    bed_.server().clearRequests();
    CheckoutConfirmationPage* page = openPage();
    QTRY_VERIFY(!page->lines().isEmpty());
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(flow_->state().status, StateStatus::request);
    clock_->set(expiration_.plus(1s).instant());
    QTest::qWait(static_cast<int>(kTwoChecks.count())); // two checks pass during the submission, no return
    QCOMPARE(navigator().top(), page);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), SuccessPage::routeName(), 10000);
  }

  void noInternetReplacesThePage() {
    flow_ = startCartFlow(bed_, app_->context());
    bed_.server().setAnswer("POST", u"/api/v1/order"_s, FakeAnswer::drop());
    CheckoutConfirmationPage* page = openPage();
    QTRY_VERIFY(!page->lines().isEmpty());
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(),
                              SessionErrorPage::routeName(SessionErrorKind::noInternet), 10000);
  }

  // An edit of the resource goes back to the resource page, which stays until the visitor picks a
  // resource; what follows is the road of that pick, not the chain that was left.
  void editingTheResourceWaitsForThePick_data() {
    QTest::addColumn<bool>("twoServices");
    QTest::addColumn<QStringList>("picked");
    QTest::newRow("one service: its durations")
        << false << QStringList{u"/"_s, ResourceSelectionPage::routeName(), TimeSelectionPage::routeName()};
    QTest::newRow("two services: the choice of service")
        << true << QStringList{u"/"_s, ResourceSelectionPage::routeName(), ServiceSelectionPage::routeName()};
  }

  void editingTheResourceWaitsForThePick() {
    QFETCH(bool, twoServices);
    QFETCH(QStringList, picked);
    offerTheRoom(twoServices);
    navigator().push(new QLabel, u"/"_s);
    auto* resources =
        static_cast<ResourceSelectionPage*>(navigator().push(ResourceSelectionPage::route(app_->context())));
    showExposed(app_->window(), {1300, 720});
    QTest::mouseClick(resources->tilesFor(u"12"_s).first(), Qt::LeftButton);
    if (twoServices) {
      QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), ServiceSelectionPage::routeName(), 20000);
      auto* services = static_cast<ServiceSelectionPage*>(navigator().top());
      tapPlus(*services, 1);
      tapContinue(*services);
    }
    chooseTheFirstDuration();
    const std::shared_ptr<CheckInController> flow = resources->listenerFor(u"12"_s)->flow();
    CheckoutConfirmationPage* page = pushConfirmation(flow);
    QTRY_VERIFY(!page->lines().isEmpty());
    ExtendedButton* edit = page->lines().first()->editButton();
    QVERIFY(edit);

    bool heard = false;
    connect(flow.get(), &CheckInController::stateChanged, this, [&heard] { heard = true; });
    QTest::mouseClick(edit, Qt::LeftButton);
    // The tile's listener below has heard the cleared answers by now.
    QTRY_VERIFY(heard);
    QCOMPARE(routeNames(navigator()), (QStringList{u"/"_s, ResourceSelectionPage::routeName()}));

    QTest::mouseClick(resources->tilesFor(u"12"_s).first(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(routeNames(navigator()), picked, 20000);
  }

  // An edit of the services on a service page that is the first route goes back to it with the
  // visitor's selection as it was: an edit is no return to the first page.
  void editingTheServicesOnTheFirstPageKeepsTheSelection_data() {
    QTest::addColumn<bool>("sequence");
    QTest::addColumn<QStringList>("selection");
    QTest::newRow("a sequence: two units of one service, one of the other")
        << true << QStringList{u"8"_s, u"8"_s, u"7"_s};
    QTest::newRow("a single choice") << false << QStringList{u"8"_s};
  }

  void editingTheServicesOnTheFirstPageKeepsTheSelection() {
    QFETCH(bool, sequence);
    QFETCH(QStringList, selection);
    offerTheRoom(true);
    QJsonObject room = bed_.platform().resources.at(0).toObject();
    room.insert(u"create_booking_sequence"_s, sequence);
    bed_.platform().resources.replace(0, room);
    auto* services = static_cast<ServiceSelectionPage*>(
        navigator().push(ServiceSelectionPage::route(app_->context(), Resource::fromJson(room))));
    showExposed(app_->window(), {1300, 720});
    const auto tile = [services](int index) {
      return static_cast<SelectionTile*>(services->selection()->itemWidgets().at(index));
    };
    if (sequence) {
      for (const int index : {1, 1, 0}) {
        tapPlus(*services, index);
      }
      tapContinue(*services);
    } else {
      QTest::mouseClick(tile(1), Qt::LeftButton);
    }
    chooseTheFirstDuration();
    const std::shared_ptr<CheckInController> flow = services->flow();
    CheckoutConfirmationPage* page = pushConfirmation(flow);
    QTRY_VERIFY(line(page, IconGlyph::wandMagicSparkles));
    ExtendedButton* edit = line(page, IconGlyph::wandMagicSparkles)->editButton();
    QVERIFY(edit);

    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(routeNames(navigator()), QStringList{ServiceSelectionPage::routeName()});
    QTRY_COMPARE(serviceIds(flow->state().service), selection);
    QCOMPARE(services->flow(), flow);
    if (sequence) {
      QTRY_COMPARE(tile(1)->quantityInput()->value(), 2);
      QCOMPARE(tile(0)->quantityInput()->value(), 1);
    }
  }

  // Four rows in a window of any size: the summary scrolls inside its card, and Cancel and Confirm
  // stay wholly in view below it.
  void theButtonsStayInViewAtEveryWindowSize_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("the program's window") << QSize(1300, 720);
    QTest::newRow("a phone") << QSize(390, 844);
    QTest::newRow("a phone on its side") << QSize(844, 390);
    QTest::newRow("a small tablet on its side") << QSize(1024, 600);
    QTest::newRow("a tablet upright") << QSize(768, 1024);
    QTest::newRow("full HD") << QSize(1920, 1080);
    QTest::newRow("a terminal upright") << QSize(2160, 3840);
    QTest::newRow("a terminal on its side") << QSize(3840, 2160);
  }

  void theButtonsStayInViewAtEveryWindowSize() {
    QFETCH(QSize, window);
    CheckoutConfirmationPage* page = openFourRows();
    showExposed(app_->window(), window);
    QTRY_COMPARE(page->lines().size(), 4);
    QScrollArea* summary = page->summaryScrollArea();
    QTRY_VERIFY(wholyInView(page->cancelButton()) && wholyInView(page->confirmButton()));
    QVERIFY(!scrollsWithAnArea(page->confirmButton()));
    // Every row can be brought into view in the card, the buttons staying where they are.
    QVERIFY(summary->widget()->isAncestorOf(page->lines().last()));
    summary->verticalScrollBar()->setValue(summary->verticalScrollBar()->maximum());
    QTRY_VERIFY(wholyInView(page->lines().last()));
    QVERIFY(wholyInView(page->cancelButton()) && wholyInView(page->confirmButton()));
  }

  void theHeadingTakesThePanelsSecondaryTextColour() {
    CheckoutConfirmationPage* page = openFourRows();
    DisplayPanel panel = *app_->context().session()->state().displayPanel;
    panel.secondaryTextColor = u"#336699"_s;
    app_->context().session()->updateDisplay(panel);
    showExposed(app_->window(), {1300, 720});
    QTRY_COMPARE(page->frame()->heading()->palette().color(QPalette::WindowText), QColor(0x33, 0x66, 0x99));
  }

  // However far anything on the page is scrolled, the bar draws no border.
  void theBarDrawsNoBorderOnScroll() {
    CheckoutConfirmationPage* page = openFourRows();
    showExposed(app_->window(), {844, 390});
    QTRY_COMPARE(page->lines().size(), 4);
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
      area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
    QTRY_VERIFY(page->findChild<QScrollArea*>()->verticalScrollBar()->value() > 0);
    QVERIFY(!page->frame()->appBar()->hasBottomBorder());
  }

  void inactivityReturnsToTheFirstPageWithoutAQuestion() {
    TimerDurations durations;
    durations.inactivityTimeout = 1s;
    app_ = std::make_unique<TestApp>(bed_.environment(), clock_.get(), durations);
    flow_ = startCartFlow(bed_, app_->context());
    clock_->set(DateTime::utc(clock_->now()).instant());
    openPage({FormsPage::routeName()});
    QTRY_COMPARE_WITH_TIMEOUT(navigator().depth(), 1, 4000);
  }
};

QTEST_MAIN(CheckoutConfirmationPageIntegrationTest)
#include "checkout_confirmation_page_integration_test.moc"
