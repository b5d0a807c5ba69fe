#include "core/domain/time/zoned_date_time.h"

#include "core/domain/time/utc_offset_text.h"

namespace {
using std::chrono::floor;
using std::chrono::milliseconds;

TimePoint fromMillis(qint64 millis) {
  return TimePoint(milliseconds(millis));
}
} // namespace

ZonedDateTime ZonedDateTime::atWallTime(QDate date, QTime wallTime, const QTimeZone& zone) {
  const QDateTime placed(date, wallTime, zone);
  if (placed.isValid()) {
    return ZonedDateTime(fromMillis(placed.toMSecsSinceEpoch()), zone);
  }
  // Inside a gap: the transition that opened it is the first valid moment after the wall time. The wall
  // time read as UTC lies within a day of that transition, whatever the zone's offset.
  const QDateTime wallAsUtc(date, wallTime, Qt::UTC);
  const auto transition = zone.nextTransition(wallAsUtc.addDays(-1));
  if (transition.atUtc.isValid()) {
    return ZonedDateTime(fromMillis(transition.atUtc.toMSecsSinceEpoch()), zone);
  }
  return ZonedDateTime(
      fromMillis(wallAsUtc.toMSecsSinceEpoch() - zone.standardTimeOffset(wallAsUtc) * 1000LL), zone);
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
