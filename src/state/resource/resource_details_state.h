#pragma once

#include "core/domain/availability/availability_period.h"
#include "core/domain/error/error_model.h"
#include "core/domain/resource/resource.h"
#include "core/foundation/clock.h"
#include "state/state_status.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

using AvailabilityMap = QMap<QString, QList<AvailabilityPeriod>>;

// The resources the panel's tiles name, in the server's order, with their opening periods for today
// and tomorrow per resource id.
struct ResourceDetailsState {
  std::optional<QList<Resource>> resources;
  AvailabilityMap availability;
  std::optional<QList<ErrorModel>> errors;
  StateStatus status = StateStatus::initial;

  bool operator==(const ResourceDetailsState&) const = default;

  static ResourceDetailsState initial() { return {}; }
  static ResourceDetailsState loading(AvailabilityMap availability, std::optional<QList<Resource>> resources);
  static ResourceDetailsState success(AvailabilityMap availability, std::optional<QList<Resource>> resources);
  static ResourceDetailsState failure(AvailabilityMap availability, QList<ErrorModel> errors,
                                      std::optional<QList<Resource>> resources);

  // Open strictly between a period's start and end; a resource without periods is closed.
  bool isResourceAvailableAtTheMoment(const QString& resourceId, TimePoint now) const;
};
