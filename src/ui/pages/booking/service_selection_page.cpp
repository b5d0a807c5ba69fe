/*
 * Lets the visitor pick services on a holder and carries the flow on from there. A published state
 * goes first to apply(), which rebuilds the tiles and the footer from it, then to follow(), which
 * navigates or routes errors. The page either shares a holder given to it or owns one; only an
 * owned holder is closed with the page and replaced after a return to the first route. A tap on a
 * service or on Continue opens the lead, which follow() requires before it leads on.
 */
#include "ui/pages/booking/service_selection_page.h"

#include "core/async/spawn.h"
#include "state/check_in/booking_sequence.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/selection/grouped_item_selection.h"
#include "ui/kit/selection/quantity_input.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/kit/selection/selection_width.h"
#include "ui/pages/booking/booking_page_frame.h"
#include "ui/pages/booking/time_selection_page.h"
#include "ui/pages/navigation/checkout_navigation.h"
#include "ui/pages/navigation/error_routing.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace {
constexpr ScreenClassChoice<int> kFooterMargin{.fallback = 24, .mobile = 16, .terminal = 48};
} // namespace

PageRoute ServiceSelectionPage::route(AppContext& app, std::shared_ptr<CheckInController> flow) {
  return PageRoute{routeName(), [&app, flow] { return new ServiceSelectionPage(app, flow, false); }};
}

PageRoute ServiceSelectionPage::route(AppContext& app, const Resource& resource) {
  // The holder is made inside the builder, so each page built from this route starts with its own.
  return PageRoute{routeName(), [&app, resource] {
                     auto flow = std::make_shared<CheckInController>(resource, app.session(), app.services(),
                                                                     app.http());
                     return new ServiceSelectionPage(app, flow, true);
                   }};
}

ServiceSelectionPage::ServiceSelectionPage(AppContext& app, std::shared_ptr<CheckInController> flow,
                                           bool ownsFlow, QWidget* parent)
    : QWidget(parent), app_(app), flow_(std::move(flow)), ownsFlow_(ownsFlow),
      selection_(new GroupedItemSelection), footer_(new QWidget),
      continue_(new ExtendedButton(ExtendedButtonType::primary)) {
  continue_->setExpand(true);
  auto* row = new QHBoxLayout(footer_);
  row->addStretch();
  row->addWidget(continue_);
  row->addStretch();
  connect(continue_, &QAbstractButton::clicked, this, &ServiceSelectionPage::continueBooking);
  frame_ = new BookingPageFrame(app, this, true);
  frame_->setBody(selection_, selection_->headingVisibility(), selection_->scrollArea());
  frame_->setFooter(footer_);
  retranslateWith(this, [this](const L10n& l10n) {
    frame_->setTitle(l10n.chooseVisitType());
    selection_->setTitle(l10n.chooseVisitType());
    continue_->setLabel(l10n.continueStr());
    apply(flow_->state());
  });
  watchFlow();
  if (Navigator* navigator = app_.navigator()) {
    connect(navigator, &Navigator::returnedToFirstRoute, this, [this] {
      // A shared holder is also in use by whoever handed it in, so only an owned one is renewed,
      // and only when this page is itself the first route.
      if (ownsFlow_ && app_.navigator()->isFirst(this)) {
        renewFlow();
      }
    });
  }
}

ServiceSelectionPage::~ServiceSelectionPage() {
  if (ownsFlow_) {
    flow_->close();
  }
}

void ServiceSelectionPage::watchFlow() {
  connect(flow_.get(), &CheckInController::stateChanged, this,
          [this](const CheckInState&, const CheckInState& current) {
            // Drawing comes first, so the page already shows the state when follow() puts another
            // page over it.
            apply(current);
            follow(current);
          });
  apply(flow_->state());
}

void ServiceSelectionPage::renewFlow() {
  // Disconnected before it is closed, so nothing the old holder does while closing reaches this
  // page.
  flow_->disconnect(this);
  flow_->close();
  flow_ = std::make_shared<CheckInController>(flow_->state().resource, app_.session(), app_.services(),
                                              app_.http());
  // A lead left open by the earlier selection would let a success of the new holder navigate
  // without a tap.
  lead_.close();
  watchFlow();
}

QList<Service> ServiceSelectionPage::offeredServices(const CheckInState& state) const {
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  return state.getServices(panel ? panel->widgets : QList<DisplayItem>{});
}

void ServiceSelectionPage::apply(const CheckInState& state) {
  mode_ = sequenceLimit(state.resource) ? Mode::bookingSequence : Mode::singleChoice;
  const QList<Service> services = offeredServices(state);
  // Every state is a new list: a quantity change regroups it, back to the first tab.
  selection_->setItems(selectionItemsOf(services),
                       [this, services, state](int index) { return tileFor(services.at(index), state); });
  footer_->setVisible(mode_ == Mode::bookingSequence);
  // Continue needs at least one chosen service; an absent list counts as empty.
  continue_->setEnabled(!state.service.value_or(QList<Service>{}).isEmpty());
  continue_->setLoading(state.status == StateStatus::request);
}

QWidget* ServiceSelectionPage::tileFor(const Service& service, const CheckInState& state) {
  auto* tile = new SelectionTile(look_);
  tile->setTitle(service.name.value_or(QString()));
  const qint64 own = quantityOf(state.service, service.id);
  // The kind of tile is decided per service, not by mode_. A service with a maximum gets a
  // quantity input and no tap. One without is tappable and shows loading only while a request runs
  // and it is itself chosen: own 1 shows it, own 0 does not.
  if (const std::optional<qint64> max = maxQuantityOf(state.resource, state.service, service.id)) {
    auto* quantity = new QuantityInput(look_);
    quantity->setQuantity(static_cast<int>(own), static_cast<int>(*max));
    connect(quantity, &QuantityInput::changed, this,
            [this, service](QuantityInputAction action) { changeQuantity(service, action); });
    tile->setQuantityInput(quantity);
    return tile;
  }
  tile->setTrailingText(l10nOf(this).select());
  tile->setTappable(true);
  tile->setLoading(state.status == StateStatus::request && own > 0);
  connect(tile, &QAbstractButton::clicked, this, [this, service] { select(service); });
  return tile;
}

void ServiceSelectionPage::select(const Service& service) {
  // One selection at a time: a second service tapped while one loads is not taken.
  if (flow_->state().status == StateStatus::request) {
    return;
  }
  lead_.open();
  spawn(flow_->selectService(flow_->state().resource.id, service, CheckInNextAction::service));
}

// Quantity edits open no lead: they change the holder's services and leave leading on to Continue.
void ServiceSelectionPage::changeQuantity(const Service& service, QuantityInputAction action) {
  if (action == QuantityInputAction::increment) {
    flow_->addBookingOption(service);
  } else {
    flow_->removeBookingOption(service);
  }
}

void ServiceSelectionPage::continueBooking() {
  if (flow_->state().status == StateStatus::request) {
    return;
  }
  lead_.open();
  spawn(flow_->continueBooking(flow_->state().resource.id));
}

void ServiceSelectionPage::follow(const CheckInState& state) {
  if (state.status == StateStatus::failure) {
    handleErrorsRoute(app_, this, state.errors);
    return;
  }
  if (state.status != StateStatus::success || !lead_.isOpen() || !isTop()) {
    return;
  }
  // The action is tested first, so a state that asks for a time opens the durations even if it
  // also has a booking. A checkout form counts only without an action: with the action service and
  // a form, the page stays and the lead remains open for a later state.
  if (state.action == CheckInNextAction::time) {
    app_.navigator()->push(TimeSelectionPage::route(app_, flow_));
  } else if (state.booking) {
    goToSuccessPage(app_, *state.booking, flow_);
  } else if (state.checkoutForm && !state.action) {
    goToCheckout(app_, flow_, *state.checkoutForm, state.result);
  } else {
    return;
  }
  lead_.close();
}

void ServiceSelectionPage::setLook(const Look& look) {
  look_ = look;
  const int margin = kFooterMargin.choose(look.screen);
  // The margin goes above and below Continue, so a terminal adds 2 x 48 = 96 to the footer's
  // height.
  footer_->layout()->setContentsMargins(0, margin, 0, margin);
  continue_->setLook(look);
}

void ServiceSelectionPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A fixed width does not follow the page by itself, so it is set at each resize: a page 1000
  // wide with a factor of 0.5 gives a button of 500.
  continue_->setFixedWidth(qRound(width() * selectionWidthFactor(look_.screen, this)));
}

bool ServiceSelectionPage::isTop() const {
  const Navigator* navigator = app_.navigator();
  // No navigator gives false, which is why follow() can use the navigator unchecked after this
  // test.
  return navigator && navigator->isTop(this);
}
