/*
 * Finds the single resource a panel can book and tells whether it is closed now. The second
 * function asks the first, so both go by the same bookable resources.
 */
#include "state/check_in/on_the_spot_booking.h"

std::optional<Resource> onlyBookableResource(const std::optional<DisplayPanel>& panel,
                                             const QList<Resource>& resources) {
  const QList<Resource> bookable = panel ? panel->bookableResources(resources) : QList<Resource>{};
  return bookable.size() == 1 ? std::optional(bookable.first()) : std::nullopt;
}

std::optional<QString> closedOnlyBookableResource(const std::optional<DisplayPanel>& panel,
                                                  const ResourceDetailsState& details, TimePoint now) {
  if (!details.resources || !panel || panel->allowOffSchedule) {
    return std::nullopt;
  }
  const std::optional<Resource> only = onlyBookableResource(panel, *details.resources);
  // With none or several bookable resources there is no single one to report as closed.
  if (!only || details.isResourceAvailableAtTheMoment(only->id, now)) {
    return std::nullopt;
  }
  return only->id;
}
