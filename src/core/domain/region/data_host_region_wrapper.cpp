/*
 * Derives a new region setting from an existing one and renders a setting as JSON or text.
 */
#include "core/domain/region/data_host_region_wrapper.h"

#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

// Leaves this object unchanged. Going from custom to euCloud and back to custom ends without a
// host, since the first step dropped it.
DataHostRegionWrapper DataHostRegionWrapper::withRegion(DataHostRegion newRegion) const {
  return DataHostRegionWrapper{newRegion, newRegion == DataHostRegion::custom ? customUrl : std::nullopt};
}

QJsonObject DataHostRegionWrapper::toJson() const {
  return {{QStringLiteral("region"), toJsonValue(region)},
          {QStringLiteral("customUrl"), toJsonValue(customUrl)}};
}

QString DataHostRegionWrapper::toString() const {
  return TextForm(QStringLiteral("DataHostRegionWrapper"))
      .field(u"region", region)
      .field(u"customUrl", customUrl)
      .str();
}
