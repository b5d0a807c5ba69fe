/*
 * Gives each region two spellings: the table's camel-case names and the upper-case configuration
 * values, which convert both ways.
 */
#include "core/domain/region/data_host_region.h"

template <> const EnumTable<DataHostRegion>& enumTable<DataHostRegion>() {
  using E = DataHostRegion;
  static const EnumTable<DataHostRegion> table(QStringLiteral("DataHostRegion"),
                                               {
                                                   {E::euCloud, "euCloud", "euCloud"},
                                                   {E::euPlusCloud, "euPlusCloud", "euPlusCloud"},
                                                   {E::custom, "custom", "custom"},
                                               });
  return table;
}

QString envValue(DataHostRegion region) {
  switch (region) {
  case DataHostRegion::euCloud:
    return QStringLiteral("EU_CLOUD");
  case DataHostRegion::euPlusCloud:
    return QStringLiteral("EU_PLUS_CLOUD");
  case DataHostRegion::custom:
    return QStringLiteral("CUSTOM");
  }
  // Reached only if region holds a number outside the enumerators, for instance after a cast.
  return QStringLiteral("EU_CLOUD");
}

// Reverses envValue by trying each region in the table, so the spellings live in one place.
// "EU_PLUS_CLOUD" gives euPlusCloud, but the table's own "euPlusCloud" matches nothing and gives
// euCloud.
DataHostRegion dataHostRegionFromEnvValue(const QString& text) {
  for (const auto region : enumTable<DataHostRegion>().values()) {
    if (envValue(region) == text) {
      return region;
    }
  }
  return DataHostRegion::euCloud;
}
