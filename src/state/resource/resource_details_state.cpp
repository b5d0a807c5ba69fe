/*
 * Builds the resource states, each keeping the resources and periods the caller passes so that
 * earlier data survives a reload or a failure, and tells from the periods whether a resource is
 * open at a given instant.
 */
#include "state/resource/resource_details_state.h"

#include <algorithm>

ResourceDetailsState ResourceDetailsState::loading(AvailabilityMap availability,
                                                   std::optional<QList<Resource>> resources) {
  return {std::move(resources), std::move(availability), std::nullopt, StateStatus::request};
}

ResourceDetailsState ResourceDetailsState::success(AvailabilityMap availability,
                                                   std::optional<QList<Resource>> resources) {
  return {std::move(resources), std::move(availability), std::nullopt, StateStatus::success};
}

ResourceDetailsState ResourceDetailsState::failure(AvailabilityMap availability, QList<ErrorModel> errors,
                                                   std::optional<QList<Resource>> resources) {
  return {std::move(resources), std::move(availability), std::move(errors), StateStatus::failure};
}

bool ResourceDetailsState::isResourceAvailableAtTheMoment(const QString& resourceId, TimePoint now) const {
  const auto periods = availability.constFind(resourceId);
  if (periods == availability.constEnd()) {
    return false;
  }
  // Both ends are excluded: with periods 09:00 to 12:00 and 12:00 to 15:00, 11:59 is open but
  // 12:00 is closed, as neither contains it.
  return std::any_of(periods->cbegin(), periods->cend(), [now](const AvailabilityPeriod& period) {
    return period.startDate.instant() < now && now < period.endDate.instant();
  });
}
