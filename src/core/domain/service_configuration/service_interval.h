/*
 * Declares a plain value record for one offered interval, with conversions from and to JSON and a
 * text form.
 */
#pragma once

#include "core/domain/json/record_hash.h"
#include "core/domain/time/date_time.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One start or end time the server offers for a booking.
struct ServiceInterval {
  QString unit;
  bool available = false;
  qint64 numAvailable = 0;
  qint64 remainingNumAvailable = 0;
  qint64 quota = 0;
  QList<qint64> resources;
  QStringList messages;
  std::optional<QString> serviceId;
  DateTime startDate;
  DateTime endDate;
  std::optional<DateTime> dateTime;

  // Compares every member. DateTime equality includes the UTC flag, so one instant marked once as
  // UTC and once as local makes two intervals unequal.
  bool operator==(const ServiceInterval&) const = default;

  static ServiceInterval fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
