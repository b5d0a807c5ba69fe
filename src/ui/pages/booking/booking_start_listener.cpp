/*
 * Carries one resource's booking start from the tap to the next page. startBooking() opens the
 * lead and launches the holder's work; each published state then passes through follow(), which
 * updates the loading flag, re-emits the state and either routes errors or hands a success to
 * leadOn(). A return to the first route can swap the holder, so watch() has to run again for the
 * new one.
 */
#include "ui/pages/booking/booking_start_listener.h"

#include "core/async/spawn.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/booking/time_selection_page.h"
#include "ui/pages/navigation/checkout_navigation.h"
#include "ui/pages/navigation/error_routing.h"

#include <QWidget>

BookingStartListener::BookingStartListener(AppContext& app, QWidget* owner, Resource resource)
    : QObject(owner), app_(app), owner_(owner), resource_(std::move(resource)),
      flow_(std::make_shared<CheckInController>(resource_, app.session(), app.services(), app.http())) {
  watch();
  if (Navigator* navigator = app_.navigator()) {
    connect(navigator, &Navigator::returnedToFirstRoute, this, &BookingStartListener::renewAfterReturn);
  }
}

BookingStartListener::~BookingStartListener() {
  // Pages pushed from here share the holder, so dropping this pointer alone would not end the
  // flow.
  flow_->close();
}

void BookingStartListener::startBooking(StartBookingOptions options) {
  // What the holder is working on belongs to the page that started it.
  if (flow_->state().status == StateStatus::request) {
    return;
  }
  lead_.open();
  spawn(flow_->startBooking(std::move(options)));
}

void BookingStartListener::watch() {
  connect(flow_.get(), &CheckInController::stateChanged, this,
          [this](const CheckInState&, const CheckInState& current) { follow(current); });
}

void BookingStartListener::follow(const CheckInState& state) {
  // Loading is settled before the state is re-emitted, so loading() already agrees with it in the
  // receiving slots.
  setLoading(state.status == StateStatus::request);
  Q_EMIT stateChanged(state);
  if (state.status == StateStatus::failure) {
    handleErrorsRoute(app_, owner_, state.errors);
  } else if (state.status == StateStatus::success && lead_.isOpen() && ownerIsTop()) {
    leadOn(state);
  }
}

void BookingStartListener::leadOn(const CheckInState& state) {
  if (state.booking) {
    goToSuccessPage(app_, *state.booking, flow_);
  } else if (!state.action && state.checkoutForm) {
    // A form counts only when no action is pending: with the action time set, the time page opens
    // even if a form is present.
    goToCheckout(app_, flow_, *state.checkoutForm, state.result);
  } else if (state.action == CheckInNextAction::time) {
    app_.navigator()->push(TimeSelectionPage::route(app_, flow_));
  } else if (state.action == CheckInNextAction::service) {
    app_.navigator()->push(ServiceSelectionPage::route(app_, flow_));
  } else {
    // The holder is still on its way and a later state brings the next step.
    return;
  }
  lead_.close();
}

void BookingStartListener::renewAfterReturn() {
  const Navigator* navigator = app_.navigator();
  if (!owner_ || !navigator->isFirst(navigator->routeOf(owner_)) ||
      flow_->state().status == StateStatus::initial) {
    return;
  }
  // The old holder may still be waiting for an answer: closed, it publishes nothing more.
  flow_->disconnect(this);
  flow_->close();
  flow_ = std::make_shared<CheckInController>(resource_, app_.session(), app_.services(), app_.http());
  lead_.close();
  watch();
  // The old request's end is no longer heard, so the flag is reset by hand. The fresh state is
  // emitted here too, because the connection made in watch() reports only later changes.
  setLoading(false);
  Q_EMIT stateChanged(flow_->state());
}

void BookingStartListener::setLoading(bool loading) {
  if (loading != loading_) {
    loading_ = loading;
    Q_EMIT loadingChanged(loading);
  }
}

bool BookingStartListener::ownerIsTop() const {
  const Navigator* navigator = app_.navigator();
  return owner_ && navigator && navigator->isTop(navigator->routeOf(owner_));
}
