#include "core/domain/time/time_of_day.h"

#include "core/domain/time/time_zone_lookup.h"

#include <chrono>

namespace {
constexpr int kMinutesPerDay = 24 * 60;

int floorDiv(int value, int divisor) {
  return value / divisor - (value % divisor < 0 ? 1 : 0);
}
} // namespace

ZonedDateTime TimeOfDay::on(QDate date, const QTimeZone& zone) const {
  const int totalMinutes = hour * 60 + minute;
  const int extraDays = floorDiv(totalMinutes, kMinutesPerDay);
  const int minuteOfDay = totalMinutes - extraDays * kMinutesPerDay;
  return ZonedDateTime::atWallTime(date.addDays(extraDays), QTime(minuteOfDay / 60, minuteOfDay % 60), zone);
}

QString TimeOfDay::toString() const {
  return QStringLiteral("TimeOfDay(%1:%2)").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

ZonedDateTime toDateTimeOnDay(const TimeOfDay& time, QDate day, const QTimeZone& zone,
                                            TimePoint now) {
  const auto fraction = now - std::chrono::floor<std::chrono::seconds>(now);
  return time.on(day, zone).plus(fraction);
}

ZonedDateTime toDateTimeWithWeekday(const TimeOfDay& time, int weekday,
                                                  const std::optional<QString>& zoneName, TimePoint now) {
  const QTimeZone zone = timeZoneNamed(zoneName);
  const QDate today = ZonedDateTime(now, zone).date();
  return toDateTimeOnDay(time, today.addDays(weekday - today.dayOfWeek()), zone, now);
}
