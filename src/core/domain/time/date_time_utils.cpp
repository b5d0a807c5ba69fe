/*
 * Does calendar arithmetic on the wall clock of a zone. The ZonedDateTime versions hold the logic;
 * the DateTime versions put the value on its own calendar with onOwnCalendar, call the zoned
 * version and restore the kind with ofSameKind. Operations that pick another date or time of day
 * go through onDate, which places whole seconds and then adds the fraction.
 */
#include "core/domain/time/date_time_utils.h"

#include "core/domain/time/time_zone_lookup.h"
#include "core/domain/time/utc_offset_text.h"

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {
// The part of the value below the second.
microseconds fractionOf(const ZonedDateTime& value) {
  // Two sources are needed, as QTime stops at milliseconds: 5 ms and 20 microseconds give 5020
  // microseconds.
  return milliseconds(value.time().msec()) + microseconds(value.subMillisecondMicros());
}

// The wall time on another date (or the same), with the value's fraction of a second. The dates asked
// for lie within a week of a value, which the calendar always holds.
ZonedDateTime onDate(const ZonedDateTime& value, QDate date, QTime wholeSeconds) {
  // value() throws if the wall time cannot be placed, so callers have to keep to dates near an
  // existing value.
  return ZonedDateTime::atWallTime(date, wholeSeconds, value.zone()).value().plus(fractionOf(value));
}

DateTime ofSameKind(const DateTime& value, const ZonedDateTime& result) {
  // Only the instant is taken from the result; the flag comes from the input, so a UTC value stays
  // UTC.
  return value.isUtc() ? DateTime::utc(result.instant()) : DateTime::local(result.instant());
}
} // namespace

ZonedDateTime onOwnCalendar(const DateTime& value) {
  return ZonedDateTime(value.instant(), value.isUtc() ? QTimeZone::utc() : QTimeZone::systemTimeZone());
}

QString toIso8601TimezonedString(const DateTime& value, const QString& zoneName) {
  const ZonedDateTime zoned(value.instant(), timeZoneNamed(zoneName));
  const QDateTime wall = zoned.toQDateTime();
  // The year is padded by hand to at least four digits, and longer years are kept whole.
  QString text = QString::number(wall.date().year()).rightJustified(4, u'0') +
                 wall.toString(QStringLiteral("-MM-ddTHH:mm:ss"));
  const int millis = wall.time().msec();
  const qint64 micros = zoned.subMillisecondMicros();
  if (millis != 0 || micros != 0) {
    // Always three digits, even when only the microseconds are not 0: 0 ms and 20 microseconds
    // give ".000020".
    text += u'.' + QString::number(millis).rightJustified(3, u'0');
    if (micros != 0) {
      text += QString::number(micros).rightJustified(3, u'0');
    }
  }
  return text + utcOffsetText(wall.offsetFromUtc());
}

ZonedDateTime toTimezoneLocal(const DateTime& value, const std::optional<QString>& zoneName) {
  return ZonedDateTime(value.instant(), timeZoneNamed(zoneName));
}

ZonedDateTime roundToInterval(const ZonedDateTime& value) {
  const QTime time = value.time();
  // Everything past the last 5-minute mark. For 10:23:45.678 that is 3 min 45.678 s, so 1 min
  // 14.322 s is added and the result is 10:25:00.
  const microseconds remainder = minutes(time.minute() % 5) + seconds(time.second()) + fractionOf(value);
  return remainder == microseconds::zero() ? value : value.plus(minutes(5) - remainder);
}

DateTime roundToInterval(const DateTime& value) {
  return ofSameKind(value, roundToInterval(onOwnCalendar(value)));
}

ZonedDateTime dateOnly(const ZonedDateTime& value) {
  return onDate(value, value.date(), QTime(0, 0));
}

DateTime dateOnly(const DateTime& value) {
  return ofSameKind(value, dateOnly(onOwnCalendar(value)));
}

bool isSameDayAs(const ZonedDateTime& value, const ZonedDateTime& other) {
  // Each date is read in its value's own zone, so one instant held in two zones can fall on
  // different days.
  return value.date() == other.date();
}

ZonedDateTime nearestDayOfWeek(const ZonedDateTime& value, int weekday) {
  const QDate date = value.date();
  const QTime time = value.time();
  // From a Wednesday (3), weekday 1 goes back two days and 7 goes four ahead. The time is rebuilt
  // without milliseconds because onDate adds the fraction itself; passing them too would count
  // them twice.
  return onDate(value, date.addDays(weekday - date.dayOfWeek()),
                QTime(time.hour(), time.minute(), time.second()));
}

DateTime nearestDayOfWeek(const DateTime& value, int weekday) {
  return ofSameKind(value, nearestDayOfWeek(onOwnCalendar(value), weekday));
}
