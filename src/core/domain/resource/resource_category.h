#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The category of a resource: one tab of the resource selection list.
struct ResourceCategory {
  QString id;
  QString slug;
  QString name;
  QString pluralName;
  // A glyph name of the icon font.
  std::optional<QString> icon;
  std::optional<QString> color;
  std::optional<QString> label;
  std::optional<QString> pluralLabel;

  bool operator==(const ResourceCategory&) const = default;

  static ResourceCategory fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
