#include "core/webapi/request_dates.h"

#include "core/foundation/clock.h"
#include "ui/utilities/date_time_ext.h"
#include "ui/utilities/local_time_zone_name.h"

namespace RequestDates {

DateTime now() {
  return DateTime::local(SystemClock().now());
}

QString todayText() {
  return DateTimeExt::onOwnCalendar(now()).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString zoneOr(const std::optional<QString>& zone) {
  return zone.value_or(getLocalTimezoneName());
}

} // namespace RequestDates
