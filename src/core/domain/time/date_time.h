#pragma once

#include "core/foundation/clock.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

// An instant with microsecond precision and a flag that says whether it is meant as UTC or as the
// device's local time. Two values of one instant with different flags are not equal, as the server
// data and the device's own times are kept apart that way.
class DateTime {
public:
  DateTime() = default;

  static DateTime utc(TimePoint instant) { return DateTime(instant, true); }
  static DateTime local(TimePoint instant) { return DateTime(instant, false); }
  static DateTime fromQDateTime(const QDateTime& value);
  static DateTime fromMicrosecondsSinceEpoch(qint64 micros, bool isUtc);

  // Instants read from text lie within about 73,000 years of 1970, and calendar work places instants
  // within twice that: a week on from any parsed value, or the distance of any two, stays within the
  // microsecond count.
  static constexpr qint64 kMaxParsedMicroseconds = qint64(1) << 61;
  static constexpr qint64 kMaxPlacedMicroseconds = qint64(1) << 62;

  // ISO 8601 as the server writes it: "2026-12-16T09:30:00.000123+01:00", "20261216", "2026-12-16 09:30",
  // a fraction after "." or ",", "Z" or a numeric offset up to ±23:59. With a zone the value is UTC,
  // without one it is local (a repeated hour: its first occurrence; a skipped one: the end of the gap).
  // Returns nothing for a text that does not parse or lies beyond kMaxParsedMicroseconds.
  static std::optional<DateTime> parse(QStringView text);

  TimePoint instant() const { return instant_; }
  bool isUtc() const { return isUtc_; }
  qint64 microsecondsSinceEpoch() const { return instant_.time_since_epoch().count(); }

  DateTime toUtc() const { return DateTime(instant_, true); }
  DateTime toLocal() const { return DateTime(instant_, false); }
  // Millisecond precision: QDateTime has no microseconds.
  QDateTime toQDateTime() const;

  // "2026-12-16T08:30:00.000Z" for UTC, the local wall time without a zone otherwise; the microsecond
  // digits appear only when they are not zero.
  QString toIso8601() const;

  DateTime plus(std::chrono::microseconds by) const { return DateTime(instant_ + by, isUtc_); }
  std::chrono::microseconds operator-(const DateTime& other) const { return instant_ - other.instant_; }
  bool isAfter(const DateTime& other) const { return instant_ > other.instant_; }
  bool isAtSameMomentAs(const DateTime& other) const { return instant_ == other.instant_; }

  bool operator==(const DateTime&) const = default;

private:
  DateTime(TimePoint instant, bool isUtc) : instant_(instant), isUtc_(isUtc) {}

  TimePoint instant_{};
  bool isUtc_ = true;
};
