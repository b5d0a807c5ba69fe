/*
 * Reads a clock text into hour and minute and writes it back with zero seconds, so "08:30:45"
 * returns as "08:30:00". Both number parts go through integerPart, which reports the whole text
 * rather than the bad part.
 */
#include "core/domain/display_panel/time_of_day_converter.h"

#include "core/domain/json/decode_error.h"

namespace {
int integerPart(const QString& part, const QString& key, const QString& text) {
  bool ok = false;
  const int number = part.toInt(&ok);
  if (!ok) {
    throw DecodeError(DecodeError::Kind::format,
                      QStringLiteral("\"%1\" is not a time of day: %2").arg(key, text));
  }
  return number;
}
} // namespace

std::optional<TimeOfDay> TimeOfDayConverter::todFromJson(const QJsonValue& value, const QString& key) {
  if (!value.isString()) {
    return std::nullopt;
  }
  const QString text = value.toString();
  const QStringList parts = text.split(u':');
  // Two parts suffice: "8:30" gives 8 and 30. "08:" also passes here, but its empty minute then
  // fails in integerPart.
  if (parts.size() < 2) {
    throw DecodeError(DecodeError::Kind::format,
                      QStringLiteral("\"%1\" is not a time of day: %2").arg(key, text));
  }
  return TimeOfDay{integerPart(parts[0], key, text), integerPart(parts[1], key, text)};
}

QJsonValue TimeOfDayConverter::todToJson(const std::optional<TimeOfDay>& time) {
  if (!time) {
    return QJsonValue(QJsonValue::Null);
  }
  // Pads each number to two digits, so 9 and 5 give "09:05:00".
  return QStringLiteral("%1:%2:00").arg(time->hour, 2, 10, QChar(u'0')).arg(time->minute, 2, 10, QChar(u'0'));
}
