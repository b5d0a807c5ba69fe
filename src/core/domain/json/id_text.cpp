/*
 * Turns an id that arrives as a text, number or flag into one text form.
 */
#include "core/domain/json/id_text.h"

#include "core/domain/json/enum_table.h"

QString requiredIdText(const JsonReader& reader, const QString& key) {
  const QJsonValue id = reader.value(key);
  // An absent key reads as undefined and is refused here, as are null, arrays and objects.
  if (!id.isString() && !id.isDouble() && !id.isBool()) {
    JsonReader::throwTypeError(key, QStringLiteral("a text or a number"), id);
  }
  return jsonValueText(id);
}

std::optional<QString> optionalIdText(const JsonReader& reader, const QString& key) {
  return reader.isMissing(key) ? std::nullopt : std::optional<QString>(requiredIdText(reader, key));
}
