#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A customer found by a customer code or an identifier; the e-mail address leads to today's booking.
struct CustomerModel {
  std::optional<QString> id;
  std::optional<QString> email;
  std::optional<QString> givenName;
  std::optional<QString> familyName;

  bool operator==(const CustomerModel&) const = default;

  static CustomerModel fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
