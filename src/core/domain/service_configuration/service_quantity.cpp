#include "core/domain/service_configuration/service_quantity.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

ServiceQuantity ServiceQuantity::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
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
