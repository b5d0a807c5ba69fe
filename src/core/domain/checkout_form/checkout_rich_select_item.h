#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One entry of an option list fetched from a component's options address.
struct CheckoutRichSelectItem {
  // The answer stored when the entry is chosen.
  QString value;
  QString title;
  std::optional<QString> subtitle;
  // The address of the entry's picture.
  std::optional<QString> image;
  std::optional<QString> indexCharacter;

  bool operator==(const CheckoutRichSelectItem&) const = default;

  static CheckoutRichSelectItem fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
