/*
 * Converts a whole checkout form between JSON and its struct, compares forms and renders them as
 * text. The components go through their own record type, while two helpers translate the maps from
 * a name to a list of texts, used for validations and errors. Input is strict for everything
 * except "errors", which may be missing or have another shape.
 */
#include "core/domain/checkout_form/checkout_form.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

#include <tuple>

namespace {
// Reads an object whose values must all be string lists; one bad entry fails the whole map.
QMap<QString, QStringList> textListsFromJson(const QString& key, const QJsonObject& object) {
  QMap<QString, QStringList> lists;
  const JsonReader r(object);
  for (auto it = object.begin(); it != object.end(); ++it) {
    try {
      lists.insert(it.key(), r.requiredStringList(it.key()));
    } catch (const DecodeError& e) {
      // Rethrown with the outer key in front, so an entry failing under "validations" gives a
      // message starting with "validations." The kind of error is kept.
      throw DecodeError(e.kind(), key + u'.' + e.message());
    }
  }
  return lists;
}

// Only an object holds errors; the server sends an empty list when there are none.
QMap<QString, QStringList> errorsFromJson(const QString& key, const QJsonValue& value) {
  return value.isObject() ? textListsFromJson(key, value.toObject()) : QMap<QString, QStringList>{};
}

// An empty map becomes {}, not [], and errorsFromJson reads that back as an empty map.
QJsonObject textListsToJson(const QMap<QString, QStringList>& lists) {
  QJsonObject object;
  for (auto it = lists.begin(); it != lists.end(); ++it) {
    object.insert(it.key(), toJsonValue(it.value()));
  }
  return object;
}
} // namespace

bool CheckoutForm::operator==(const CheckoutForm& other) const {
  const auto fields = [](const CheckoutForm& f) {
    // All ten fields take part; a new one must be added here or equality will overlook it.
    return std::tie(f.isValid, f.requiresLogin, f.requiresEmailVerification, f.requiresPayment,
                    f.hasServiceForm, f.submitAction, f.components, f.validations, f.defaultValues, f.errors);
  };
  return fields(*this) == fields(other);
}

CheckoutForm CheckoutForm::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  const QString validationsKey = QStringLiteral("validations");
  const QString errorsKey = QStringLiteral("errors");
  // The first five values are all bool and matched by position, so their order must stay that of
  // the fields. "errors" is fetched with plain value() because its absence is allowed and yields
  // an empty map.
  return CheckoutForm{
      r.requiredBool(QStringLiteral("isValid")),
      r.requiredBool(QStringLiteral("requiresLogin")),
      r.requiredBool(QStringLiteral("requiresEmailVerification")),
      r.requiredBool(QStringLiteral("requiresPayment")),
      r.requiredBool(QStringLiteral("hasServiceForm")),
      r.requiredRecord<CheckoutSubmitAction>(QStringLiteral("submitAction")),
      r.requiredList<CheckoutComponent>(QStringLiteral("components")),
      textListsFromJson(validationsKey, r.requiredObject(validationsKey)),
      r.requiredObject(QStringLiteral("default")),
      errorsFromJson(errorsKey, r.value(errorsKey)),
  };
}

QJsonObject CheckoutForm::toJson() const {
  // `default` is a C++ keyword, so the field is called defaultValues while the JSON key stays
  // "default".
  return {
      {QStringLiteral("isValid"), isValid},
      {QStringLiteral("requiresLogin"), requiresLogin},
      {QStringLiteral("requiresEmailVerification"), requiresEmailVerification},
      {QStringLiteral("requiresPayment"), requiresPayment},
      {QStringLiteral("hasServiceForm"), hasServiceForm},
      {QStringLiteral("submitAction"), toJsonValue(submitAction)},
      {QStringLiteral("components"), toJsonValue(components)},
      {QStringLiteral("validations"), textListsToJson(validations)},
      {QStringLiteral("default"), defaultValues},
      {QStringLiteral("errors"), textListsToJson(errors)},
  };
}

QString CheckoutForm::toString() const {
  return TextForm(QStringLiteral("CheckoutForm"))
      .field(u"isValid", isValid)
      .field(u"requiresLogin", requiresLogin)
      .field(u"requiresEmailVerification", requiresEmailVerification)
      .field(u"requiresPayment", requiresPayment)
      .field(u"hasServiceForm", hasServiceForm)
      .field(u"submitAction", submitAction)
      .field(u"components", components)
      .field(u"validations", validations)
      .field(u"defaultValues", QJsonValue(defaultValues))
      .field(u"errors", errors)
      .str();
}
