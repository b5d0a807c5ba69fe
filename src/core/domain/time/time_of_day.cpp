/*
 * Places a time of day on a calendar date in a zone. TimeOfDay::on carries hours and minutes
 * beyond one day over to other dates, toDateTimeOnDay adds the current fraction of a second, and
 * toDateTimeWithWeekday first finds the date within the current week.
 */
#include "core/domain/time/time_of_day.h"

#include "core/domain/time/time_zone_lookup.h"

#include <chrono>

namespace {
constexpr qint64 kMinutesPerDay = 24 * 60;

qint64 floorDiv(qint64 value, qint64 divisor) {
  // Division in C++ cuts towards zero, so -30 / 1440 is 0; the correction makes it -1, the day
  // before.
  return value / divisor - (value % divisor < 0 ? 1 : 0);
}
} // namespace

std::optional<ZonedDateTime> TimeOfDay::on(QDate date, const QTimeZone& zone) const {
  // Hours and minutes as the server sent them, each up to the int range: 64 bits hold their sum.
  const qint64 totalMinutes = qint64(hour) * 60 + minute;
  // 25:30 is 1530 minutes: one extra day and 90 minutes, so 01:30 on the next date.
  const qint64 extraDays = floorDiv(totalMinutes, kMinutesPerDay);
  const int minuteOfDay = int(totalMinutes - extraDays * kMinutesPerDay);
  return ZonedDateTime::atWallTime(date.addDays(extraDays), QTime(minuteOfDay / 60, minuteOfDay % 60), zone);
}

QString TimeOfDay::toString() const {
  return QStringLiteral("TimeOfDay(%1:%2)").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

std::optional<ZonedDateTime> toDateTimeOnDay(const TimeOfDay& time, QDate day, const QTimeZone& zone,
                                             TimePoint now) {
  const auto fraction = now - std::chrono::floor<std::chrono::seconds>(now);
  const auto placed = time.on(day, zone);
  return placed ? std::optional(placed->plus(fraction)) : std::nullopt;
}

std::optional<ZonedDateTime> toDateTimeWithWeekday(const TimeOfDay& time, int weekday,
                                                   const std::optional<QString>& zoneName, TimePoint now) {
  const QTimeZone zone = timeZoneNamed(zoneName);
  // Today is read in the target zone, which may already be on another date than the device.
  const QDate today = ZonedDateTime(now, zone).date();
  return toDateTimeOnDay(time, today.addDays(weekday - today.dayOfWeek()), zone, now);
}
