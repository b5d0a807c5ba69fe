#pragma once

#include "core/domain/json/enum_table.h"

#include <QString>

// The server region the terminal talks to.
enum class DataHostRegion {
  euCloud,
  euPlusCloud,
  custom, // a server whose host the operator entered
};

template <> const EnumTable<DataHostRegion>& enumTable<DataHostRegion>();

// The region's configuration value: its value in secure storage and the suffix of the configuration-file
// keys ("EU_CLOUD", "EU_PLUS_CLOUD", "CUSTOM").
QString envValue(DataHostRegion region);
// The region whose configuration value is exactly `text`; anything else, nothing stored included, is
// the first cloud region.
DataHostRegion dataHostRegionFromEnvValue(const QString& text);
