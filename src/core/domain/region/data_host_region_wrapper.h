#pragma once

#include "core/domain/json/record_hash.h"
#include "core/domain/region/data_host_region.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The region in use with the host of a custom server. Rebuilt from two stored values, so it has no
// decoding from JSON.
struct DataHostRegionWrapper {
  DataHostRegion region = DataHostRegion::euCloud;
  std::optional<QString> customUrl; // meaningful only with `custom`

  bool operator==(const DataHostRegionWrapper&) const = default;

  // Switching regions: the custom host stays only when the new region is `custom`.
  DataHostRegionWrapper withRegion(DataHostRegion newRegion) const;

  QJsonObject toJson() const;
  QString toString() const;
};
