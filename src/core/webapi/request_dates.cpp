/*
 * Supplies dates from the clock passed in, and settles and checks the zone they are meant for.
 */
#include "core/webapi/request_dates.h"

#include "core/domain/time/date_time_utils.h"
#include "core/domain/time/local_time_zone_name.h"
#include "core/domain/time/time_zone_lookup.h"
#include "core/foundation/logging.h"

namespace RequestDates {

DateTime now(const Clock& clock) {
  return DateTime::local(clock.now());
}

QString todayText(const Clock& clock) {
  return onOwnCalendar(now(clock)).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString zoneOr(const std::optional<QString>& zone) {
  // Only an absent zone is replaced; an empty text counts as given.
  return zone.value_or(getLocalTimezoneName());
}

// Tries the lookup and turns its UnknownTimeZone into false; another exception would pass through
// to the caller.
bool isKnownZone(const QString& zone) {
  try {
    timeZoneNamed(zone);
    return true;
  } catch (const UnknownTimeZone& error) {
    qCWarning(lcNetwork).noquote() << "No booking dates in this zone:" << error.what();
    return false;
  }
}

} // namespace RequestDates
