#pragma once

#include "core/domain/checkout_form/checkout_component_option.h"
#include "core/domain/checkout_form/checkout_component_type.h"
#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One node of a checkout form. Its key is the dotted path of its answer among the nested answers.
struct CheckoutComponent {
  CheckoutComponentType type = CheckoutComponentType::unknown;
  QString key;
  bool isInput = false;
  bool hasComponents = false;
  bool hidden = false;
  std::optional<QString> label;
  std::optional<QString> tooltip;
  std::optional<QJsonValue> value;
  std::optional<QString> hint;
  std::optional<QString> autocomplete;
  // Rule names such as "required".
  std::optional<QStringList> validation;
  std::optional<QString> inputType;
  std::optional<bool> disabled;
  std::optional<bool> isValid;
  std::optional<bool> required;
  std::optional<bool> isHtml;
  std::optional<QString> title;
  std::optional<QString> description;
  std::optional<QString> placeholder;
  // Where a host component's option list is fetched.
  std::optional<QString> optionsUrl;
  std::optional<QList<CheckoutComponentOption>> options;
  std::optional<QList<CheckoutComponent>> components;
  // Further children, shown collapsed.
  std::optional<QList<CheckoutComponent>> collapsableComponents;
  std::optional<QJsonObject> meta;
  QJsonObject validationMessages;
  std::optional<QString> bookingId;
  bool allowBookingRemoval = false;

  // Written out: a defaulted one compares the component lists while this type is still incomplete, and
  // GCC 12 then deletes it or not depending on which comparison a file meets first.
  bool operator==(const CheckoutComponent& other) const;

  // The direct children worth a page: all `components`, then the collapsable ones that the "required"
  // rule names, without the types the terminal cannot render.
  QList<CheckoutComponent> allComponents() const;

  static CheckoutComponent fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
