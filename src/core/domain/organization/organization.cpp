/*
 * Converts an organization between its JSON object, its members and a diagnostic text. Several
 * members have shorter or different names than their keys: email is "support_email", fullName is
 * "official_name", logo is "logo_image" and descriptionPlain is "plain_description". Both JSON
 * directions spell these keys out separately, so a changed key has to be changed in each.
 */
#include "core/domain/organization/organization.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

Organization Organization::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // The thirteen values are matched to the members by position alone. The name, slug and id come
  // first, in that order, and responsibleForContents is a required string amid optional ones. A
  // member added at the end of the struct but not here would still compile and keep its default.
  return Organization{
      r.requiredString(QStringLiteral("name")),
      r.requiredString(QStringLiteral("slug")),
      r.requiredString(QStringLiteral("id")),
      r.optionalString(QStringLiteral("description")),
      r.optionalString(QStringLiteral("plain_description")),
      r.optionalString(QStringLiteral("phone")),
      r.optionalString(QStringLiteral("support_email")),
      r.optionalString(QStringLiteral("official_name")),
      r.requiredString(QStringLiteral("responsible_for_contents")),
      r.optionalRecord<Address>(QStringLiteral("location")),
      r.optionalRecord<ImageModel>(QStringLiteral("logo_image")),
      r.optionalRecord<ImageModel>(QStringLiteral("negative_logo_image")),
      r.optionalString(QStringLiteral("country_code")),
  };
}

// Plain strings go in directly; the optional members, nested records included, pass through
// toJsonValue first.
QJsonObject Organization::toJson() const {
  return {
      {QStringLiteral("name"), name},
      {QStringLiteral("slug"), slug},
      {QStringLiteral("id"), id},
      {QStringLiteral("description"), toJsonValue(description)},
      {QStringLiteral("plain_description"), toJsonValue(descriptionPlain)},
      {QStringLiteral("phone"), toJsonValue(phone)},
      {QStringLiteral("support_email"), toJsonValue(email)},
      {QStringLiteral("official_name"), toJsonValue(fullName)},
      {QStringLiteral("responsible_for_contents"), responsibleForContents},
      {QStringLiteral("location"), toJsonValue(location)},
      {QStringLiteral("logo_image"), toJsonValue(logo)},
      {QStringLiteral("negative_logo_image"), toJsonValue(negativeLogo)},
      {QStringLiteral("country_code"), toJsonValue(countryCode)},
  };
}

// Labels are the member names, not the JSON keys, so this text cannot be fed back to fromJson.
QString Organization::toString() const {
  return TextForm(QStringLiteral("Organization"))
      .field(u"name", name)
      .field(u"slug", slug)
      .field(u"id", id)
      .field(u"description", description)
      .field(u"descriptionPlain", descriptionPlain)
      .field(u"phone", phone)
      .field(u"email", email)
      .field(u"fullName", fullName)
      .field(u"responsibleForContents", responsibleForContents)
      .field(u"location", location)
      .field(u"logo", logo)
      .field(u"negativeLogo", negativeLogo)
      .field(u"countryCode", countryCode)
      .str();
}
