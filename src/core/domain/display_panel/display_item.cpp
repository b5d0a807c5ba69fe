/*
 * Converts one panel tile between JSON, a record and text. Only the id is required, and the keys
 * are camelCase although the panel around the tiles uses snake_case.
 */
#include "core/domain/display_panel/display_item.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

DisplayItem DisplayItem::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // Reads follow the field order. The fallback true for allowBooking matches the header's default,
  // so the two must change together.
  return DisplayItem{
      r.requiredString(QStringLiteral("id")),
      r.optionalString(QStringLiteral("resourceId")),
      r.optionalStringList(QStringLiteral("serviceIds")),
      r.optionalString(QStringLiteral("documentTemplateId")),
      r.boolOr(QStringLiteral("allowBooking"), true),
  };
}

// An empty optional still gets its key, so the object has all five.
QJsonObject DisplayItem::toJson() const {
  return {
      {QStringLiteral("id"), id},
      {QStringLiteral("resourceId"), toJsonValue(resourceId)},
      {QStringLiteral("serviceIds"), toJsonValue(serviceIds)},
      {QStringLiteral("documentTemplateId"), toJsonValue(documentTemplateId)},
      {QStringLiteral("allowBooking"), allowBooking},
  };
}

QString DisplayItem::toString() const {
  return TextForm(QStringLiteral("DisplayItem"))
      .field(u"id", id)
      .field(u"resourceId", resourceId)
      .field(u"serviceIds", serviceIds)
      .field(u"documentTemplateId", documentTemplateId)
      .field(u"allowBooking", allowBooking)
      .str();
}
