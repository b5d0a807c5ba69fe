/*
 * Converts the details of a refused scan to and from JSON and renders them as text. Both values
 * are optional, and the JSON keys are in snake case, unlike the field names used by toString.
 */
#include "core/domain/error/scan_meta.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

ScanMeta ScanMeta::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  ScanMeta meta;
  meta.scannedAt = r.optionalDateTime(QStringLiteral("scanned_at"));
  if (!r.isMissing(QStringLiteral("allowed_advance"))) {
    const QJsonValue advance = r.value(QStringLiteral("allowed_advance"));
    // A present value must be a JSON number: 15 is kept, while the text "15" raises a type error
    // and ends the decoding.
    if (!advance.isDouble()) {
      JsonReader::throwTypeError(QStringLiteral("allowed_advance"), QStringLiteral("a number"), advance);
    }
    meta.allowedAdvance = advance;
  }
  return meta;
}

QJsonObject ScanMeta::toJson() const {
  return {
      {QStringLiteral("scanned_at"), toJsonValue(scannedAt)},
      {QStringLiteral("allowed_advance"), toJsonValue(allowedAdvance)},
  };
}

QString ScanMeta::toString() const {
  return TextForm(QStringLiteral("ScanMeta"))
      .field(u"scannedAt", scannedAt)
      .field(u"allowedAdvance", allowedAdvance)
      .str();
}
