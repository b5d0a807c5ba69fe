#pragma once

#include "core/domain/json/record_hash.h"
#include "core/domain/service/service_group.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A bookable service of a resource. Durations are in the service's unit; prices in its currency.
struct Service {
  using Group = ServiceGroup;

  QString id;
  std::optional<QString> name;
  std::optional<QString> slug;
  std::optional<QString> description;
  std::optional<QString> currency;
  std::optional<double> price;
  std::optional<double> startingFee;
  std::optional<qint64> bookingInterval;
  std::optional<qint64> billingPeriod;
  std::optional<bool> hasFlexibleDuration;
  std::optional<qint64> minDuration;
  std::optional<qint64> maxDuration;
  std::optional<qint64> unchargedDuration;
  std::optional<bool> isFullDay;
  std::optional<QString> unit;
  bool priceHidden = false;
  std::optional<QString> priceLabel;
  // The policy's formatted conditions; the server sends them inside an object.
  std::optional<QString> cancellationPolicy;
  bool supportsInstantBooking = true;
  std::optional<ServiceGroup> group;
  // Hidden services are never offered.
  bool hidden = false;

  bool operator==(const Service&) const = default;

  std::optional<QString> itemName() const { return name; }
  const std::optional<ServiceGroup>& groupEntity() const { return group; }

  static Service fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
