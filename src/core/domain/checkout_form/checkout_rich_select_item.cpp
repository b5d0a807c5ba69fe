/*
 * Moves one option entry between JSON, a record and a text form. Value and title are read as
 * required strings, subtitle, image and index character as optional ones, and writing uses the
 * same key names as reading.
 */
#include "core/domain/checkout_form/checkout_rich_select_item.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

CheckoutRichSelectItem CheckoutRichSelectItem::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // The braces fill the fields by position, so the reads must keep the header's field order.
  return CheckoutRichSelectItem{
      r.requiredString(QStringLiteral("value")),           r.requiredString(QStringLiteral("title")),
      r.optionalString(QStringLiteral("subtitle")),        r.optionalString(QStringLiteral("image")),
      r.optionalString(QStringLiteral("index_character")),
  };
}

// Gives all five keys even when an optional field is empty.
QJsonObject CheckoutRichSelectItem::toJson() const {
  return {
      {QStringLiteral("value"), value},
      {QStringLiteral("title"), title},
      {QStringLiteral("subtitle"), toJsonValue(subtitle)},
      {QStringLiteral("image"), toJsonValue(image)},
      {QStringLiteral("index_character"), toJsonValue(indexCharacter)},
  };
}

QString CheckoutRichSelectItem::toString() const {
  return TextForm(QStringLiteral("CheckoutRichSelectItem"))
      .field(u"value", value)
      .field(u"title", title)
      .field(u"subtitle", subtitle)
      .field(u"image", image)
      .field(u"indexCharacter", indexCharacter)
      .str();
}
