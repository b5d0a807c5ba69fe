/*
 * Reads one offered booking interval from JSON, writes it back and prints it. fromJson takes most
 * members straight from the JsonReader, but passes the resource ids through integersFromJson,
 * which brings numbers and decimal texts into one list of integers. The service id and "date_time"
 * may be absent; the other members are read as required.
 */
#include "core/domain/service_configuration/service_interval.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

namespace {
// Resource ids come as numbers or as decimal texts.
QList<qint64> integersFromJson(const QString& key, const QJsonArray& array) {
  // Keeps the order and any duplicates of the array; an empty array gives an empty list. One bad
  // element rejects the whole list instead of being skipped, so a caller never gets a partial one.
  QList<qint64> integers;
  integers.reserve(array.size());
  for (const auto& element : array) {
    if (element.isDouble()) {
      // The "[]" added to the key makes an error point to an element, not to the array itself.
      integers.append(jsonToInteger(element, key + QStringLiteral("[]")));
    } else if (element.isString()) {
      bool ok = false;
      // The flag tells a failed conversion from a real 0, since toLongLong returns 0 for both.
      // "42" gives 42, while "42a", an empty text or a number beyond 64 bits sets it to false.
      const qint64 number = element.toString().toLongLong(&ok, 10);
      if (!ok) {
        throw DecodeError(
            DecodeError::Kind::format,
            QStringLiteral("\"%1\" holds a text that is not an integer: %2").arg(key, element.toString()));
      }
      integers.append(number);
    } else {
      // Null, booleans, arrays and objects end up here.
      JsonReader::throwTypeError(key + QStringLiteral("[]"), QStringLiteral("a number or a text"), element);
    }
  }
  return integers;
}
} // namespace

ServiceInterval ServiceInterval::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // One key serves both the lookup and the error messages, so the two cannot drift apart.
  const QString resourceIds = QStringLiteral("resource_ids");
  // Values go to members by position. The three counts in a row share a type, so a changed order
  // would compile and mix them up.
  return ServiceInterval{
      r.requiredString(QStringLiteral("unit")),
      r.requiredBool(QStringLiteral("available")),
      r.requiredInt(QStringLiteral("number_available")),
      r.requiredInt(QStringLiteral("remaining_number_available")),
      r.requiredInt(QStringLiteral("quota")),
      integersFromJson(resourceIds, r.requiredArray(resourceIds)),
      r.requiredStringList(QStringLiteral("messages")),
      r.optionalString(QStringLiteral("service_id")),
      r.requiredDateTime(QStringLiteral("start_date")),
      r.requiredDateTime(QStringLiteral("end_date")),
      r.optionalDateTime(QStringLiteral("date_time")),
  };
}

QJsonObject ServiceInterval::toJson() const {
  return {
      {QStringLiteral("unit"), unit},
      {QStringLiteral("available"), available},
      {QStringLiteral("number_available"), numAvailable},
      {QStringLiteral("remaining_number_available"), remainingNumAvailable},
      {QStringLiteral("quota"), quota},
      {QStringLiteral("resource_ids"), toJsonValue(resources)},
      {QStringLiteral("messages"), toJsonValue(messages)},
      {QStringLiteral("service_id"), toJsonValue(serviceId)},
      {QStringLiteral("start_date"), toJsonValue(startDate)},
      {QStringLiteral("end_date"), toJsonValue(endDate)},
      {QStringLiteral("date_time"), toJsonValue(dateTime)},
  };
}

QString ServiceInterval::toString() const {
  return TextForm(QStringLiteral("ServiceInterval"))
      .field(u"unit", unit)
      .field(u"available", available)
      .field(u"numAvailable", numAvailable)
      .field(u"remainingNumAvailable", remainingNumAvailable)
      .field(u"quota", quota)
      .field(u"resources", resources)
      .field(u"messages", messages)
      .field(u"serviceId", serviceId)
      .field(u"startDate", startDate)
      .field(u"endDate", endDate)
      .field(u"dateTime", dateTime)
      .str();
}
