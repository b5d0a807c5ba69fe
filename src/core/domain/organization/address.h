/*
 * Holds an address whose city, street and country code are plain strings, while the other members
 * can be absent.
 */
#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The organization's postal address.
struct Address {
  // Address::fromJson fills these members in this order, so moving one means moving its reader
  // too.
  std::optional<QString> id;
  QString city;
  QString streetAddress;
  QString countryCode;
  std::optional<QString> zip;
  std::optional<QString> addressLine;
  std::optional<double> latitude;
  std::optional<double> longitude;

  bool operator==(const Address&) const = default;

  static Address fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
