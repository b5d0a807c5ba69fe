/*
 * Builds the offer for a multi-service booking from JSON and writes it back. fromDocument first
 * flattens an answer into one object and hands it to fromJson, which reads the members and turns
 * the default start time into a DateTime on a fixed day. toJson reverses that step through
 * timeOfDayToJson. serviceIds expands the quantities into a flat list of ids.
 */
#include "core/domain/service_configuration/service_configuration.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

#include <QRegularExpression>

namespace {
// The server writes times of day as "HH:mm:ss" on a 24-hour clock, whatever the display language.
DateTime timeOfDayFromJson(const JsonReader& r, const QString& key) {
  // Compiled once and reused. The hour may have one digit, but minutes and seconds need two:
  // "9:30:00" matches and "09:30" does not.
  static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,2}):(\d\d):(\d\d)$)"));
  const QString text = r.requiredString(key);
  const auto match = pattern.match(text);
  const QTime time = match.hasMatch() ? QTime(match.captured(1).toInt(), match.captured(2).toInt(),
                                              match.captured(3).toInt())
                                      : QTime();
  // One check catches both failures: a text that does not match leaves a null QTime, and numbers
  // out of range, as in "24:00:00", make an invalid one.
  if (!time.isValid()) {
    throw DecodeError(DecodeError::Kind::format,
                      QStringLiteral("\"%1\" is not a time of day with seconds: %2").arg(key, text));
  }
  // The fixed date makes equal times of day compare equal. Only the wall time carries meaning
  // here, not the instant.
  return DateTime::fromQDateTime(QDateTime(QDate(1970, 1, 1), time, Qt::LocalTime));
}

QString timeOfDayToJson(const DateTime& moment) {
  // Converted to local time before the clock is read, because the value was placed on the local
  // clock; a UTC reading would shift it by the device's offset.
  return moment.toQDateTime().toLocalTime().time().toString(QStringLiteral("HH:mm:ss"));
}
} // namespace

QStringList ServiceConfiguration::serviceIds() const {
  QStringList ids;
  for (const auto& chosen : quantities) {
    // Two of service A and one of B give A, A, B. A quantity of zero or below adds nothing.
    for (qint64 i = 0; i < chosen.quantity; ++i) {
      ids.append(chosen.service.id);
    }
  }
  return ids;
}

ServiceConfiguration ServiceConfiguration::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // Matched to the struct's members by position, so this order must follow the declaration; the
  // two durations could be swapped without a compile error.
  return ServiceConfiguration{
      r.requiredString(QStringLiteral("id")),
      r.requiredList<ServiceQuantity>(QStringLiteral("services_with_quantity")),
      r.requiredList<Service>(QStringLiteral("services")),
      r.requiredRecord<Service>(QStringLiteral("main_service")),
      r.optionalDateTime(QStringLiteral("next_available_date")),
      r.intOr(QStringLiteral("min_duration"), 0),
      r.intOr(QStringLiteral("max_duration"), 0),
      r.requiredBool(QStringLiteral("has_flexible_duration")),
      r.requiredString(QStringLiteral("unit")),
      timeOfDayFromJson(r, QStringLiteral("default_start_time")),
  };
}

ServiceConfiguration ServiceConfiguration::fromDocument(const QJsonObject& document) {
  const JsonReader r(document);
  // A copy of its own, so laying the meta members over it leaves the caller's document unchanged.
  QJsonObject merged = r.requiredObject(QStringLiteral("data"));
  const QJsonObject meta = r.requiredObject(QStringLiteral("meta"));
  for (auto it = meta.begin(); it != meta.end(); ++it) {
    // insert replaces the value of a key that is already there, which is what lets meta win over
    // data.
    merged.insert(it.key(), it.value());
  }
  return fromJson(merged);
}

QJsonObject ServiceConfiguration::toJson() const {
  return {
      {QStringLiteral("id"), id},
      {QStringLiteral("services_with_quantity"), toJsonValue(quantities)},
      {QStringLiteral("services"), toJsonValue(services)},
      {QStringLiteral("main_service"), toJsonValue(main)},
      {QStringLiteral("next_available_date"), toJsonValue(nextDate)},
      {QStringLiteral("min_duration"), minDuration},
      {QStringLiteral("max_duration"), maxDuration},
      {QStringLiteral("has_flexible_duration"), hasFlexibleDuration},
      {QStringLiteral("unit"), unit},
      {QStringLiteral("default_start_time"), timeOfDayToJson(defaultStartTime)},
  };
}

QString ServiceConfiguration::toString() const {
  return TextForm(QStringLiteral("ServiceConfiguration"))
      .field(u"id", id)
      .field(u"quantities", quantities)
      .field(u"services", services)
      .field(u"main", main)
      .field(u"nextDate", nextDate)
      .field(u"minDuration", minDuration)
      .field(u"maxDuration", maxDuration)
      .field(u"hasFlexibleDuration", hasFlexibleDuration)
      .field(u"unit", unit)
      .field(u"defaultStartTime", defaultStartTime)
      .str();
}
