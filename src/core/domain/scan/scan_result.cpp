/*
 * Converts the answer to a scan between JSON, members and text, with the scanned booking and the
 * optional details as nested records.
 */
#include "core/domain/scan/scan_result.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

ScanResult ScanResult::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // Type, status and booking are read as required, so the struct's defaults, checkIn and invalid,
  // apply to a default-built result and are not passed as fallbacks here.
  return ScanResult{
      r.requiredEnum<ScanType>(QStringLiteral("scan_type")),
      r.requiredEnum<ScanStatus>(QStringLiteral("status")),
      r.requiredRecord<BookingOrder>(QStringLiteral("scannable")),
      r.optionalRecord<ScanMeta>(QStringLiteral("meta")),
  };
}

QJsonObject ScanResult::toJson() const {
  return {
      {QStringLiteral("scan_type"), toJsonValue(scanType)},
      {QStringLiteral("status"), toJsonValue(status)},
      {QStringLiteral("scannable"), toJsonValue(scannable)},
      {QStringLiteral("meta"), toJsonValue(meta)},
  };
}

QString ScanResult::toString() const {
  return TextForm(QStringLiteral("ScanResult"))
      .field(u"scanType", scanType)
      .field(u"status", status)
      .field(u"scannable", scannable)
      .field(u"meta", meta)
      .str();
}
