#pragma once

#include "core/domain/json/record_hash.h"
#include "core/domain/time/date_time.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// Details of a refused scan, carried from the scan answer to the failure screen.
struct ScanMeta {
  std::optional<DateTime> scannedAt;
  // Minutes a check-in may come early: kept as the JSON number the server sent (15 stays 15, 7.5 stays 7.5).
  std::optional<QJsonValue> allowedAdvance;

  bool operator==(const ScanMeta&) const = default;

  static ScanMeta fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
