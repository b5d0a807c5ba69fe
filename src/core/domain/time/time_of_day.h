#pragma once

#include "core/domain/time/zoned_date_time.h"
#include "core/foundation/clock.h"

#include <QDate>
#include <QString>
#include <QTimeZone>

#include <optional>

// A wall-clock time without a date, such as the start of the working hours. The server's values are
// taken as they come (no range check): an hour of 24 or more, or a minute of 60 or more, runs on into
// the following day when placed on a date.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;

  bool operator==(const TimeOfDay&) const = default;

  // The instant at which the clock of `zone` shows this time on `date`, by calendar arithmetic (never by
  // adding 86,400 s). A time that a clock change skips becomes the first valid moment after the gap.
  // Nothing when the days it runs on reach beyond the calendar (ZonedDateTime::atWallTime).
  std::optional<ZonedDateTime> on(QDate date, const QTimeZone& zone) const;

  // "TimeOfDay(08:30)".
  QString toString() const;
};

// This time of day on `day` of the zone's calendar: the zone's wall clock shows the hour and the minute,
// the second is 0 and the fraction of a second is that of `now`. Nothing when it cannot be placed.
std::optional<ZonedDateTime> toDateTimeOnDay(const TimeOfDay& time, QDate day, const QTimeZone& zone,
                                             TimePoint now);

// This time of day on the day of the current week (Monday to Sunday, today read on the zone's calendar)
// whose weekday is `weekday` (1 = Monday ... 7 = Sunday), placed as toDateTimeOnDay does (nothing when it
// cannot be placed). Without a zone name the device's zone is used. Throws UnknownTimeZone
// (time_zone_lookup.h) for a name the time-zone database does not know.
std::optional<ZonedDateTime> toDateTimeWithWeekday(const TimeOfDay& time, int weekday,
                                                   const std::optional<QString>& zoneName, TimePoint now);
