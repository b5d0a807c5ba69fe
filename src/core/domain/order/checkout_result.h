#pragma once

#include "core/domain/json/record_hash.h"
#include "core/domain/order/order_model.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The answer of an order submission, read from the whole flattened document.
struct CheckoutResult {
  QList<OrderModel> data;

  bool operator==(const CheckoutResult&) const = default;

  static CheckoutResult fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
