/*
 * Converts a postal address from JSON to members and back, and renders it as text. Reading and
 * writing use the same eight snake_case keys, while the text form shows the member names, so zip
 * appears there instead of "zip_code".
 */
#include "core/domain/organization/address.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

Address Address::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // Filled by position: city, streetAddress and countryCode are neighbouring strings, and latitude
  // and longitude neighbouring doubles, so a swapped pair still compiles and puts values in the
  // wrong members.
  return Address{
      r.optionalString(QStringLiteral("id")),
      r.requiredString(QStringLiteral("city")),
      r.requiredString(QStringLiteral("street_address")),
      r.requiredString(QStringLiteral("country_code")),
      r.optionalString(QStringLiteral("zip_code")),
      r.optionalString(QStringLiteral("address_line")),
      r.optionalDouble(QStringLiteral("latitude")),
      r.optionalDouble(QStringLiteral("longitude")),
  };
}

// The order of the pairs does not matter here, because QJsonObject looks values up by key.
QJsonObject Address::toJson() const {
  return {
      {QStringLiteral("id"), toJsonValue(id)},
      {QStringLiteral("city"), city},
      {QStringLiteral("street_address"), streetAddress},
      {QStringLiteral("country_code"), countryCode},
      {QStringLiteral("zip_code"), toJsonValue(zip)},
      {QStringLiteral("address_line"), toJsonValue(addressLine)},
      {QStringLiteral("latitude"), toJsonValue(latitude)},
      {QStringLiteral("longitude"), toJsonValue(longitude)},
  };
}

QString Address::toString() const {
  return TextForm(QStringLiteral("Address"))
      .field(u"id", id)
      .field(u"city", city)
      .field(u"streetAddress", streetAddress)
      .field(u"countryCode", countryCode)
      .field(u"zip", zip)
      .field(u"addressLine", addressLine)
      .field(u"latitude", latitude)
      .field(u"longitude", longitude)
      .str();
}
