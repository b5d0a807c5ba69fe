#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// One tile of the panel: a resource, the services offered for it, the ticket to print after a check-in
// and whether it can be booked on the spot.
struct DisplayItem {
  QString id;
  std::optional<QString> resourceId;
  std::optional<QStringList> serviceIds; // empty or [] offers every visible service
  std::optional<QString> documentTemplateId;
  bool allowBooking = true; // a tile without the key allows booking

  bool operator==(const DisplayItem&) const = default;

  static DisplayItem fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
