#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

// The submit action a checkout form names.
struct CheckoutSubmitAction {
  QString key;
  QString label;

  bool operator==(const CheckoutSubmitAction&) const = default;

  static CheckoutSubmitAction fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
