/*
 * Decodes a customer from JSON, writes it back and gives its text form. The id goes through
 * optionalIdText, while the other three fields are read as plain optional strings.
 */
#include "core/domain/customer/customer_model.h"

#include "core/domain/json/id_text.h"
#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

CustomerModel CustomerModel::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // All four fields have the same type, so the compiler would not notice reads placed out of the
  // header's order.
  return CustomerModel{
      optionalIdText(r, QStringLiteral("id")),
      r.optionalString(QStringLiteral("email")),
      r.optionalString(QStringLiteral("given_name")),
      r.optionalString(QStringLiteral("family_name")),
  };
}

QJsonObject CustomerModel::toJson() const {
  return {
      {QStringLiteral("id"), toJsonValue(id)},
      {QStringLiteral("email"), toJsonValue(email)},
      {QStringLiteral("given_name"), toJsonValue(givenName)},
      {QStringLiteral("family_name"), toJsonValue(familyName)},
  };
}

QString CustomerModel::toString() const {
  return TextForm(QStringLiteral("CustomerModel"))
      .field(u"id", id)
      .field(u"email", email)
      .field(u"givenName", givenName)
      .field(u"familyName", familyName)
      .str();
}
