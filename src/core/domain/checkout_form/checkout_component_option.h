#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One choice of a select or radio component.
struct CheckoutComponentOption {
  QString label;
  // The answer stored when the option is chosen: any JSON value but null (0 and false are answers).
  QJsonValue value;
  // A glyph name of the icon font.
  std::optional<QString> icon;

  bool operator==(const CheckoutComponentOption&) const = default;

  static CheckoutComponentOption fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
