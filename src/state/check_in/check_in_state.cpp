/*
 * Builds and compares the records of a visitor flow. The loading, success and failure builders
 * take a record by value and change only its status and errors, so whatever else the caller puts
 * into that record is what survives the step.
 */
#include "state/check_in/check_in_state.h"

#include <algorithm>
#include <utility>

bool CheckInState::operator==(const CheckInState& other) const {
  return status == other.status && errors == other.errors && booking == other.booking &&
         action == other.action && service == other.service && startTime == other.startTime &&
         durationOptions == other.durationOptions && duration == other.duration &&
         checkoutForm == other.checkoutForm && result == other.result && host == other.host &&
         email == other.email && resource == other.resource && customerParams == other.customerParams;
}

CheckInState CheckInState::initial(Resource resource) {
  CheckInState state;
  state.resource = std::move(resource);
  return state;
}

CheckInState CheckInState::loading(CheckInState fields) {
  fields.status = StateStatus::request;
  // Drops the errors of an earlier failure, which also turns offersBookingOnTheSpot() off again,
  // as that test reads the errors and not the status.
  fields.errors.reset();
  return fields;
}

CheckInState CheckInState::success(CheckInState fields) {
  fields.status = StateStatus::success;
  fields.errors.reset();
  return fields;
}

CheckInState CheckInState::failure(CheckInState fields, QList<ErrorModel> errors) {
  fields.status = StateStatus::failure;
  fields.errors = std::move(errors);
  return fields;
}

// Absent errors count as an empty list and give false; one noEmailRegistration among several
// errors is enough.
bool CheckInState::offersBookingOnTheSpot() const {
  const QList<ErrorModel> shown = errors.value_or(QList<ErrorModel>{});
  const bool unknownVisitor = std::any_of(shown.begin(), shown.end(), [](const ErrorModel& error) {
    return error.type == ErrorType::noEmailRegistration;
  });
  return unknownVisitor && resource.id == QStringLiteral("allow");
}
