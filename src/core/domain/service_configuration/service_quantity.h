#pragma once

#include "core/domain/json/record_hash.h"
#include "core/domain/service/service.h"

#include <QJsonObject>
#include <QString>

// One chosen service and how often it was chosen.
struct ServiceQuantity {
  qint64 quantity = 0;
  Service service;

  bool operator==(const ServiceQuantity&) const = default;

  static ServiceQuantity fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
