#include "core/domain/service_configuration/service_quantity.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

namespace {
// A configuration's service ids repeat each service by its quantity: a count that no visitor can
// choose would only fill the memory.
constexpr qint64 kMaxQuantity = 10'000;
} // namespace

ServiceQuantity ServiceQuantity::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  const QString quantityKey = QStringLiteral("quantity");
  const qint64 quantity = r.requiredInt(quantityKey);
  if (quantity > kMaxQuantity) {
    throw DecodeError(
        DecodeError::Kind::format,
        QStringLiteral("\"%1\" is beyond %2: %3").arg(quantityKey).arg(kMaxQuantity).arg(quantity));
  }
  return ServiceQuantity{quantity, r.requiredRecord<Service>(QStringLiteral("service"))};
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
