/*
 * Declares a value record that compares field by field and converts to and from JSON.
 */
#pragma once

#include "core/domain/json/record_hash.h"
#include "core/domain/time/date_time.h"

#include <QJsonObject>
#include <QString>

// A span in which a resource is open.
struct AvailabilityPeriod {
  DateTime startDate;
  DateTime endDate;
  // The same 0 is the fallback fromJson passes for "quota".
  qint64 quota = 0;

  bool operator==(const AvailabilityPeriod&) const = default;

  static AvailabilityPeriod fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
