#include "core/domain/time/zoned_date_time.h"

#include "core/domain/time/utc_offset_text.h"

#include <algorithm>
#include <cstdlib>

namespace {
using std::chrono::floor;
using std::chrono::milliseconds;

constexpr qint64 kMillisPerDay = 86'400'000;

TimePoint fromMillis(qint64 millis) {
  return TimePoint(milliseconds(millis));
}

int offsetAt(const QTimeZone& zone, qint64 utcMillis) {
  return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utcMillis, Qt::UTC));
}
} // namespace

// Computed from the zone's offsets rather than by QDateTime, which picks either occurrence of a repeated
// hour (for the device's zone, by what it placed before).
std::optional<ZonedDateTime> ZonedDateTime::atWallTime(QDate date, QTime wallTime, const QTimeZone& zone) {
  if (!date.isValid() || !wallTime.isValid()) {
    return std::nullopt;
  }
  // The wall time read as UTC; the instant lies within a day of it, whatever the zone's offset.
  const qint64 wall = QDateTime(date, wallTime, Qt::UTC).toMSecsSinceEpoch();
  if (std::abs(wall) > DateTime::kMaxPlacedMicroseconds / 1000) {
    return std::nullopt;
  }
  // The offsets before and after any clock change near the wall time, earlier instant first.
  const int before = offsetAt(zone, wall - kMillisPerDay);
  const int after = offsetAt(zone, wall + kMillisPerDay);
  for (const int offset : {std::max(before, after), std::min(before, after)}) {
    const qint64 instant = wall - offset * 1000LL;
    if (offsetAt(zone, instant) == offset) {
      return ZonedDateTime(fromMillis(instant), zone);
    }
  }
  // Inside a gap: the wall clock jumps from transition + before to transition + after.
  const auto transition =
      zone.nextTransition(QDateTime::fromMSecsSinceEpoch(wall - after * 1000LL - 1, Qt::UTC));
  const qint64 gapEnd =
      transition.atUtc.isValid() ? transition.atUtc.toMSecsSinceEpoch() : wall - before * 1000LL;
  return ZonedDateTime(fromMillis(gapEnd), zone);
}

qint64 ZonedDateTime::subMillisecondMicros() const {
  return (instant_ - floor<milliseconds>(instant_)).count();
}

QDateTime ZonedDateTime::toQDateTime() const {
  return QDateTime::fromMSecsSinceEpoch(floor<milliseconds>(instant_).time_since_epoch().count(), zone_);
}

QString ZonedDateTime::toString() const {
  const QDateTime wall = toQDateTime();
  QString text = wall.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  if (const qint64 micros = subMillisecondMicros(); micros != 0) {
    text += QString::number(micros).rightJustified(3, u'0');
  }
  text += utcOffsetText(wall.offsetFromUtc());
  return text + u'[' + QString::fromUtf8(zone_.id()) + u']';
}
