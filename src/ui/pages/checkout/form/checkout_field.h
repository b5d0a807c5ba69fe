#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "core/domain/checkout_form/checkout_form.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

class L10n;

// What every control of the checkout form reads of its component: its current answer, its rules and
// the server's messages for it.
namespace CheckoutField {

// The answer stored at the component's dotted key; false, 0 and the empty text are answers. Only
// when there is none (nothing stored, null, or a part on the way that is no map) does the
// component's own value stand in; absent when it has none either.
std::optional<QJsonValue> selectedValue(const CheckoutComponent& component, const QJsonObject& values);

// The answer when it is a text; other kinds count as unanswered.
std::optional<QString> selectedText(const CheckoutComponent& component, const QJsonObject& values);

// The server's messages for the component, looked up by its whole dotted key ("customer.email" is
// one key of the errors); none is the empty list.
QStringList errorMessages(const CheckoutComponent& component, const CheckoutForm& form);

// The component's rule list names the rule.
bool hasRule(const CheckoutComponent& component, const QString& rule);

// The field label: the label, else the title, else nothing, with "*" behind it when the component
// is required.
QString fieldLabel(const CheckoutComponent& component);

// The check of a choice, a date or a country: with the component's `required` flag, no value is
// refused with "Please check your input".
std::optional<QString> requiredChoiceMessage(const CheckoutComponent& component, bool hasValue,
                                             const L10n& l10n);

} // namespace CheckoutField
