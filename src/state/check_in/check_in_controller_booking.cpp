// The booking half of the flow: from the choice of service to a booking.
#include "state/check_in/check_in_controller.h"

QCoro::Task<> CheckInController::startBooking(StartBookingOptions options) {
  auto self = shared_from_this();
  if (isClosed() || (state().status == StateStatus::request && !options.forceBook)) {
    co_return;
  }
  CheckInState fields = CheckInState::initial(state().resource);
  fields.host = state().host;
  fields.email = options.email ? options.email : state().email;
  fields.customerParams = options.customerParams ? options.customerParams : state().customerParams;
  publish(CheckInState::loading(fields));

  const std::optional<DisplayPanel>& panel = session_->state().displayPanel;
  const QList<Service> services = state().getServices(panel ? panel->widgets : QList<DisplayItem>{});
  const bool several = !options.preselectFirstService && services.size() > 1;
  const bool flexible =
      !several && services.size() == 1 && services.first().hasFlexibleDuration.value_or(false);
  if (several) {
    fields.action = CheckInNextAction::service;
  } else if (flexible) {
    fields.action = CheckInNextAction::time;
  }
  publish(CheckInState::success(std::move(fields)));
}
