/*
 * Converts a service and its count between JSON and the record, and renders both as text.
 */
#include "core/beans/service_configuration/service_quantity.h"

#include "core/beans/json/json_reader.h"
#include "core/beans/json/json_writer.h"
#include "core/beans/json/text_form.h"

ServiceQuantity ServiceQuantity::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // Values are matched by position, and braces evaluate left to right, so "quantity" is read, and
  // can fail, before "service".
  return ServiceQuantity{r.requiredInt(QStringLiteral("quantity")),
                         r.requiredRecord<Service>(QStringLiteral("service"))};
}

QJsonObject ServiceQuantity::toJson() const {
  return {{QStringLiteral("quantity"), quantity}, {QStringLiteral("service"), toJsonValue(service)}};
}

QString ServiceQuantity::toString() const {
  return TextForm(QStringLiteral("ServiceQuantity"))
      .field(u"quantity", quantity)
      .field(u"service", service)
      .str();
}
