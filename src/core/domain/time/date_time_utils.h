#pragma once

#include "core/domain/time/date_time.h"
#include "core/domain/time/zoned_date_time.h"

#include <QString>

#include <optional>

// Calendar operations on date-times. A zoned value is read on its zone's calendar; a plain date-time on
// its own: UTC for a UTC value, the device's zone for a device value, and keeps its kind. Zone names that
// the time-zone database does not know throw UnknownTimeZone.
// The value on its own calendar: UTC, or the device's zone.
ZonedDateTime onOwnCalendar(const DateTime& value);

// ISO 8601 with the offset the named zone has at that instant, never "Z": 2024-03-05T14:30:00+01:00,
// with the milliseconds (and microseconds) only when they are not 0.
QString toIso8601TimezonedString(const DateTime& value, const QString& zoneName);

// The same instant in the named zone, or in the device's zone without a name.
ZonedDateTime toTimezoneLocal(const DateTime& value, const std::optional<QString>& zoneName);

// The value itself on a 5-minute mark, else the next mark after it.
ZonedDateTime roundToInterval(const ZonedDateTime& value);
DateTime roundToInterval(const DateTime& value);

// The start of the value's day, keeping its sub-second part (10:23:45.678 gives 00:00:00.678).
ZonedDateTime dateOnly(const ZonedDateTime& value);
DateTime dateOnly(const DateTime& value);

bool isSameDayAs(const ZonedDateTime& value, const ZonedDateTime& other);

// The same wall time on the given weekday (1 Monday to 7 Sunday) of the value's Monday-to-Sunday week,
// counted in calendar days, so a clock change in between does not move the wall time. A wall time that
// the change skips becomes the first moment after it.
ZonedDateTime nearestDayOfWeek(const ZonedDateTime& value, int weekday);
DateTime nearestDayOfWeek(const DateTime& value, int weekday);
