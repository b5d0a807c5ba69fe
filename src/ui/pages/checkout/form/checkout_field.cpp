/*
 * Answers the questions the form's controls share: what a component's current answer is, how its
 * label reads and whether a missing choice is an error. The functions hold no state;
 * selectedText() builds on selectedValue(), so both follow the same order of stored answer first
 * and component value second.
 */
#include "ui/pages/checkout/form/checkout_field.h"

#include "core/domain/checkout_form/nested_keys.h"
#include "l10n/l10n.h"

namespace CheckoutField {

std::optional<QJsonValue> selectedValue(const CheckoutComponent& component, const QJsonObject& values) {
  if (std::optional<QJsonValue> stored = getNestedKey(values, component.key)) {
    return stored;
  }
  // A JSON null as the component's value counts as no value, so callers never receive a null from
  // this fallback.
  if (component.value && !component.value->isNull() && !component.value->isUndefined()) {
    return component.value;
  }
  return std::nullopt;
}

std::optional<QString> selectedText(const CheckoutComponent& component, const QJsonObject& values) {
  const std::optional<QJsonValue> value = selectedValue(component, values);
  if (!value || !value->isString()) {
    return std::nullopt;
  }
  return value->toString();
}

QStringList errorMessages(const CheckoutComponent& component, const CheckoutForm& form) {
  return form.errors.value(component.key);
}

bool hasRule(const CheckoutComponent& component, const QString& rule) {
  return component.validation && component.validation->contains(rule);
}

QString fieldLabel(const CheckoutComponent& component) {
  // Only an absent label gives way to the title; an empty one is kept. A required component titled
  // "Date" without a label reads "Date*".
  const QString label = component.label.value_or(component.title.value_or(QString()));
  return component.required.value_or(false) ? label + QStringLiteral("*") : label;
}

std::optional<QString> requiredChoiceMessage(const CheckoutComponent& component, bool hasValue,
                                             const L10n& l10n) {
  if (component.required.value_or(false) && !hasValue) {
    return l10n.pleaseCheckYourInput();
  }
  return std::nullopt;
}

} // namespace CheckoutField
