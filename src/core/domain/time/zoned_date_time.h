#pragma once

#include "core/domain/time/date_time.h"
#include "core/foundation/clock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <chrono>
#include <optional>

// An instant as the wall clock of one time zone shows it: the panel's working hours and every time
// shown to people live in the panel's zone, whatever zone the device runs in. Microsecond precision.
class ZonedDateTime {
public:
  ZonedDateTime(TimePoint instant, QTimeZone zone) : instant_(instant), zone_(std::move(zone)) {}

  // The first instant at which the zone's clock shows `date` at `wallTime` (to the millisecond). A wall
  // time that a clock change skips becomes the first valid moment after the gap (02:30 on a spring-forward
  // night from 02:00 to 03:00 is 03:00); a wall time that occurs twice takes its first occurrence, always.
  // Nothing beyond DateTime::kMaxPlacedMicroseconds.
  static std::optional<ZonedDateTime> atWallTime(QDate date, QTime wallTime, const QTimeZone& zone);

  TimePoint instant() const { return instant_; }
  const QTimeZone& zone() const { return zone_; }

  QDate date() const { return toQDateTime().date(); }
  QTime time() const { return toQDateTime().time(); }
  // 1 = Monday ... 7 = Sunday, in this zone.
  int weekday() const { return date().dayOfWeek(); }
  int offsetFromUtc() const { return toQDateTime().offsetFromUtc(); }
  // The part of the second below the millisecond (0-999 µs), which QDateTime cannot hold.
  qint64 subMillisecondMicros() const;

  // Millisecond precision, in this zone.
  QDateTime toQDateTime() const;
  DateTime toUtc() const { return DateTime::utc(instant_); }

  ZonedDateTime plus(std::chrono::microseconds by) const { return ZonedDateTime(instant_ + by, zone_); }
  bool isAfter(const ZonedDateTime& other) const { return instant_ > other.instant_; }
  bool isAtSameMomentAs(const ZonedDateTime& other) const { return instant_ == other.instant_; }

  // Same instant in the same zone.
  bool operator==(const ZonedDateTime& other) const {
    return instant_ == other.instant_ && zone_ == other.zone_;
  }

  // "2026-03-29T03:00:00.000+02:00[Europe/Berlin]", for diagnostics.
  QString toString() const;

private:
  TimePoint instant_;
  QTimeZone zone_;
};
