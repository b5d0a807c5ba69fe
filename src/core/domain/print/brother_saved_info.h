#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

// The label (media) chosen for a Brother label printer.
struct BrotherSavedInfo {
  qint64 labelId = 0;

  bool operator==(const BrotherSavedInfo&) const = default;

  static BrotherSavedInfo fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
