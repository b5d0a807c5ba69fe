/*
 * Converts date-times between ISO text, QDateTime and a microsecond count. parse matches the text,
 * checks the ranges and then takes one of two paths: a text with a zone is computed as UTC, one
 * without is placed on the device's clock by ZonedDateTime. toIso8601 goes through toQDateTime and
 * adds back the microseconds that QDateTime cannot hold.
 */
#include "core/domain/time/date_time.h"

#include "core/domain/time/zoned_date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cstdlib>

namespace {
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Date with or without "-", then optionally "T" or a blank and hours with optional minutes and seconds
// (with or without ":"), a fraction, and a zone.
const QRegularExpression& isoPattern() {
  // Groups 1 to 3 are the date, 4 to 6 the time, 7 the fraction and 8 the zone; parse relies on
  // these numbers. The year may take up to six digits but gives some back when needed: "20261216"
  // is read as 2026, 12, 16.
  static const QRegularExpression pattern(QStringLiteral(
      R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)?)"
      R"(\s*(Z|z|[+-]\d\d(?::?\d\d)?)?$)"));
  return pattern;
}

// "Z", or hours and optional minutes east of UTC; nothing beyond 23:59.
std::optional<int> offsetSeconds(QStringView zone) {
  if (zone.compare(u"Z", Qt::CaseInsensitive) == 0) {
    return 0;
  }
  const int sign = zone.front() == u'-' ? -1 : 1;
  // Without the colon both spellings look alike: "-01:30" becomes "0130", so 1 hour and 30
  // minutes, and with the sign -5400 seconds.
  const QString digits = zone.mid(1).toString().remove(u':');
  const int hours = digits.left(2).toInt();
  const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
  if (hours > 23 || minutes > 59) {
    return std::nullopt;
  }
  return sign * (hours * 3600 + minutes * 60);
}

qint64 fractionMicros(QStringView fraction) {
  // Kept to the microsecond; further digits are cut, not rounded.
  const QString six = (fraction.left(6).toString() + QStringLiteral("000000")).left(6);
  return six.toLongLong();
}

QString pad(qint64 value, int width) {
  return QString::number(value).rightJustified(width, u'0');
}
} // namespace

DateTime DateTime::fromMicrosecondsSinceEpoch(qint64 micros, bool isUtc) {
  return DateTime(TimePoint(microseconds(micros)), isUtc);
}

DateTime DateTime::fromQDateTime(const QDateTime& value) {
  // Only the Qt::UTC spec sets the UTC flag; a value with another zone or a fixed offset keeps its
  // instant but counts as local.
  return DateTime(TimePoint(milliseconds(value.toMSecsSinceEpoch())), value.timeSpec() == Qt::UTC);
}

std::optional<DateTime> DateTime::parse(QStringView text) {
  const auto match = isoPattern().match(text.trimmed());
  if (!match.hasMatch()) {
    return std::nullopt;
  }
  const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
  // Parts missing from the text convert to 0, so a date alone means midnight.
  const int hour = match.captured(4).toInt();
  const int minute = match.captured(5).toInt();
  const int second = match.captured(6).toInt();
  if (!date.isValid() || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  const QTime time(hour, minute, second);
  const qint64 micros = match.hasCaptured(7) ? fractionMicros(match.capturedView(7)) : 0;

  if (match.hasCaptured(8)) {
    const auto offset = offsetSeconds(match.capturedView(8));
    // Reads the wall time as if it were UTC, then takes off the offset: 09:30+01:00 gives 08:30
    // UTC.
    const qint64 millis = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() - offset.value_or(0) * 1000LL;
    // The limit is tested in milliseconds, before the multiplication by 1000 below, which could
    // otherwise overflow for a six-digit year.
    if (!offset || std::abs(millis) > kMaxParsedMicroseconds / 1000) {
      return std::nullopt;
    }
    return DateTime::fromMicrosecondsSinceEpoch(millis * 1000 + micros, true);
  }
  const auto placed = ZonedDateTime::atWallTime(date, time, QTimeZone::systemTimeZone());
  if (!placed || std::chrono::abs(placed->instant().time_since_epoch()).count() > kMaxParsedMicroseconds) {
    return std::nullopt;
  }
  // The fraction is added after placing, as the wall time was built from whole seconds.
  return DateTime::local(placed->instant() + microseconds(micros));
}

QDateTime DateTime::toQDateTime() const {
  // floor rounds towards the past, also before 1970: -1 microsecond becomes -1 millisecond, where
  // a plain cast would give 0.
  const qint64 millis = std::chrono::floor<milliseconds>(instant_).time_since_epoch().count();
  return isUtc_ ? QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC)
                : QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime);
}

QString DateTime::toIso8601() const {
  const QDateTime wall = toQDateTime();
  // What the floor left over, so it lies between 0 and 999 even before 1970.
  const qint64 subMillis =
      microsecondsSinceEpoch() - std::chrono::floor<milliseconds>(instant_).time_since_epoch().count() * 1000;
  QString text = wall.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  if (subMillis != 0) {
    text += pad(subMillis, 3);
  }
  if (isUtc_) {
    text += u'Z';
  }
  return text;
}
