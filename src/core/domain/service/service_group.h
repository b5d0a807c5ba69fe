#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

// The group of a service: one tab of the service selection list.
struct ServiceGroup {
  QString id;
  QString name;

  bool operator==(const ServiceGroup&) const = default;

  static ServiceGroup fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
