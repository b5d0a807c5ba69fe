/*
 * Keeps one label number under the key "labelId". Reading and writing must agree on that spelling,
 * or a value written earlier is not found again.
 */
#include "core/domain/print/brother_saved_info.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/text_form.h"

BrotherSavedInfo BrotherSavedInfo::fromJson(const QJsonObject& json) {
  return BrotherSavedInfo{JsonReader(json).requiredInt(QStringLiteral("labelId"))};
}

QJsonObject BrotherSavedInfo::toJson() const {
  return {{QStringLiteral("labelId"), labelId}};
}

QString BrotherSavedInfo::toString() const {
  return TextForm(QStringLiteral("BrotherSavedInfo")).field(u"labelId", labelId).str();
}
