#pragma once

#include "core/domain/json/record_hash.h"
#include "core/domain/service/service.h"
#include "core/domain/service_configuration/service_quantity.h"
#include "core/domain/time/date_time.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The server's offer for booking several services with quantities on one resource.
struct ServiceConfiguration {
  QString id;
  QList<ServiceQuantity> quantities;
  QList<Service> services;
  // Its booking interval is the step of the offered durations.
  Service main;
  std::optional<DateTime> nextDate;
  qint64 minDuration = 0;
  qint64 maxDuration = 0;
  bool hasFlexibleDuration = false;
  QString unit;
  // A time of day, kept as that local time on 1 January 1970.
  DateTime defaultStartTime;

  bool operator==(const ServiceConfiguration&) const = default;

  // The id of each chosen service, repeated as often as it was chosen, in the order of `quantities`.
  QStringList serviceIds() const;

  static ServiceConfiguration fromJson(const QJsonObject& json);
  // From a flattened answer: its "data" with every member of its "meta" laid over it (meta wins).
  static ServiceConfiguration fromDocument(const QJsonObject& document);
  QJsonObject toJson() const;
  QString toString() const;
};
