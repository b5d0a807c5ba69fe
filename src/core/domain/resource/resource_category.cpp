/*
 * Converts a resource category between JSON, members and text. The id, slug and both names are
 * required strings, while the icon, color and quantity labels are optional. The members label and
 * pluralLabel stand for "quantity_label" and "plural_quantity_label".
 */
#include "core/domain/resource/resource_category.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

ResourceCategory ResourceCategory::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // The first four values are all strings and the last four all optional strings, so a wrong order
  // within either group compiles and only shows up as mixed-up data.
  return ResourceCategory{
      r.requiredString(QStringLiteral("id")),
      r.requiredString(QStringLiteral("slug")),
      r.requiredString(QStringLiteral("name")),
      r.requiredString(QStringLiteral("plural_name")),
      r.optionalString(QStringLiteral("icon")),
      r.optionalString(QStringLiteral("color")),
      r.optionalString(QStringLiteral("quantity_label")),
      r.optionalString(QStringLiteral("plural_quantity_label")),
  };
}

// Uses the same eight keys as fromJson; a key changed on one side only would break the round trip.
QJsonObject ResourceCategory::toJson() const {
  return {
      {QStringLiteral("id"), id},
      {QStringLiteral("slug"), slug},
      {QStringLiteral("name"), name},
      {QStringLiteral("plural_name"), pluralName},
      {QStringLiteral("icon"), toJsonValue(icon)},
      {QStringLiteral("color"), toJsonValue(color)},
      {QStringLiteral("quantity_label"), toJsonValue(label)},
      {QStringLiteral("plural_quantity_label"), toJsonValue(pluralLabel)},
  };
}

QString ResourceCategory::toString() const {
  return TextForm(QStringLiteral("ResourceCategory"))
      .field(u"id", id)
      .field(u"slug", slug)
      .field(u"name", name)
      .field(u"pluralName", pluralName)
      .field(u"icon", icon)
      .field(u"color", color)
      .field(u"label", label)
      .field(u"pluralLabel", pluralLabel)
      .str();
}
