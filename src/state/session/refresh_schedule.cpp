#include "state/session/refresh_schedule.h"

#include "core/domain/time/date_time_utils.h"

#include <algorithm>

using std::chrono::microseconds;
using std::chrono::milliseconds;

TimePoint nextFiveMinuteMark(TimePoint after, const QTimeZone& zone) {
  return roundToInterval(ZonedDateTime(after + microseconds(1), zone)).instant();
}

TimePoint nextDailyRefresh(TimePoint after, const QTimeZone& zone) {
  const ZonedDateTime from(after, zone);
  const microseconds fraction = milliseconds(from.time().msec()) + microseconds(from.subMillisecondMicros());
  const std::optional<ZonedDateTime> midnight =
      ZonedDateTime::atWallTime(from.date().addDays(1), QTime(0, 0, 1), zone);
  // A date beyond the calendar's range has no midnight: a day later is as good as any.
  const TimePoint next = midnight ? midnight->plus(fraction).instant() : after + std::chrono::hours(24);
  // On a day without a 00:00:01 (a zone that changes its clock at midnight) the first moment after
  // the gap still lies after `after`; the guard only keeps the promise for any zone data.
  return std::max(next, after + microseconds(1));
}

milliseconds timerDelay(TimePoint target, TimePoint now) {
  return std::max(milliseconds(1), std::chrono::ceil<milliseconds>(target - now));
}
