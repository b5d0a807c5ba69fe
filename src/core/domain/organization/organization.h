/*
 * Groups an organization's names, contact details, address and logos in one value type. Only the
 * name, slug, id and the text on responsibility for contents are plain members; the rest can be
 * absent.
 */
#pragma once

#include "core/domain/image/image_model.h"
#include "core/domain/json/record_hash.h"
#include "core/domain/organization/address.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The organization a panel belongs to.
struct Organization {
  QString name;
  QString slug;
  QString id;
  std::optional<QString> description;
  std::optional<QString> descriptionPlain;
  std::optional<QString> phone;
  std::optional<QString> email;
  std::optional<QString> fullName;
  QString responsibleForContents;
  std::optional<Address> location;
  std::optional<ImageModel> logo;
  std::optional<ImageModel> negativeLogo;
  // Read from the organization object itself, separately from the country code inside location.
  std::optional<QString> countryCode;

  bool operator==(const Organization&) const = default;

  static Organization fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
