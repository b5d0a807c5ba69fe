/*
 * Counts a service's units by its repeats in the selection and derives from that how many the
 * sequence limit leaves it.
 */
#include "state/check_in/booking_sequence.h"

#include <algorithm>

std::optional<qint64> sequenceLimit(const Resource& resource) {
  if (resource.allowMultiService && resource.createBookingSequence) {
    return resource.maxQuantity;
  }
  return std::nullopt;
}

qint64 quantityOf(const std::optional<QList<Service>>& selection, const QString& serviceId) {
  const QList<Service> chosen = selection.value_or(QList<Service>{});
  return std::count_if(chosen.begin(), chosen.end(),
                       [&serviceId](const Service& service) { return service.id == serviceId; });
}

std::optional<qint64> maxQuantityOf(const Resource& resource, const std::optional<QList<Service>>& selection,
                                    const QString& serviceId) {
  const std::optional<qint64> limit = sequenceLimit(resource);
  if (!limit) {
    return std::nullopt;
  }
  const qint64 selected = selection.value_or(QList<Service>{}).size();
  // The service's own units are part of the total, so they are added back: with a limit of 5 and
  // three chosen, one of them this service, 5 - 3 + 1 = 3.
  return *limit - selected + quantityOf(selection, serviceId);
}
