/*
 * Converts an open span and its quota between JSON and the record, and renders it as text.
 */
#include "core/domain/availability/availability_period.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

AvailabilityPeriod AvailabilityPeriod::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // Both dates are required, while quota has 0 as its fallback. Start and end share one type, so
  // swapping them would compile and silently reverse the span.
  return AvailabilityPeriod{r.requiredDateTime(QStringLiteral("start_date")),
                            r.requiredDateTime(QStringLiteral("end_date")),
                            r.intOr(QStringLiteral("quota"), 0)};
}

QJsonObject AvailabilityPeriod::toJson() const {
  return {
      {QStringLiteral("start_date"), toJsonValue(startDate)},
      {QStringLiteral("end_date"), toJsonValue(endDate)},
      {QStringLiteral("quota"), quota},
  };
}

QString AvailabilityPeriod::toString() const {
  return TextForm(QStringLiteral("AvailabilityPeriod"))
      .field(u"startDate", startDate)
      .field(u"endDate", endDate)
      .field(u"quota", quota)
      .str();
}
