/*
 * Reads a submit action's key and label as required strings and writes both back under the same
 * names.
 */
#include "core/domain/checkout_form/checkout_submit_action.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/text_form.h"

CheckoutSubmitAction CheckoutSubmitAction::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // Key comes before label as in the struct; both are strings, so a swap would still compile.
  return CheckoutSubmitAction{r.requiredString(QStringLiteral("key")),
                              r.requiredString(QStringLiteral("label"))};
}

QJsonObject CheckoutSubmitAction::toJson() const {
  return {{QStringLiteral("key"), key}, {QStringLiteral("label"), label}};
}

QString CheckoutSubmitAction::toString() const {
  return TextForm(QStringLiteral("CheckoutSubmitAction")).field(u"key", key).field(u"label", label).str();
}
