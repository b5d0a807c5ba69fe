/*
 * Reads a list of orders from the "data" key, writes it back under that same key, and renders it
 * as text under the member's name.
 */
#include "core/domain/order/checkout_result.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

CheckoutResult CheckoutResult::fromJson(const QJsonObject& json) {
  return CheckoutResult{JsonReader(json).requiredList<OrderModel>(QStringLiteral("data"))};
}

QJsonObject CheckoutResult::toJson() const {
  return {{QStringLiteral("data"), toJsonValue(data)}};
}

QString CheckoutResult::toString() const {
  return TextForm(QStringLiteral("CheckoutResult")).field(u"data", data).str();
}
