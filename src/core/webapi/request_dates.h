#pragma once

#include "core/domain/time/date_time.h"
#include "core/foundation/clock.h"

#include <QString>

#include <optional>

// The dates the booking requests name, all on the device's calendar unless a zone is given.
namespace RequestDates {
DateTime now(const Clock& clock);
// Today on the device's calendar, "yyyy-MM-dd".
QString todayText(const Clock& clock);
// The zone given, else the device's.
QString zoneOr(const std::optional<QString>& zone);
// Dates cannot be written in a zone the time-zone database does not know; logged when so.
bool isKnownZone(const QString& zone);
} // namespace RequestDates
