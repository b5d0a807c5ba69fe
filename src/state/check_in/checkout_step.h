#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "core/domain/checkout_form/checkout_form.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The pages of a cart's checkout, each shown only when the form needs it.
enum class CheckoutPage { hostSelect, forms, personalization, documentSignature, confirmation };

// What a page of the chain has passed on: the forms page sets skipForms, the personalization and
// document pages add their keys to skipKeys, the document page also sets skipPersonalization.
struct CheckoutPass {
  bool skipForms = false;
  std::optional<QStringList> skipKeys{};
  bool skipPersonalization = false;
};

// The page to push next, with the component it is about and the skip list it takes.
struct CheckoutStep {
  CheckoutPage page = CheckoutPage::confirmation;
  std::optional<CheckoutComponent> component{};
  QStringList skipKeys{};

  bool operator==(const CheckoutStep&) const = default;
};

CheckoutStep nextCheckoutStep(const CheckoutForm& form, const QJsonObject& answers, const CheckoutPass& pass);

// The first open component whose key holds the marker, level by level.
std::optional<CheckoutComponent> findNestedComponent(const QList<CheckoutComponent>& components,
                                                     const QString& marker, const QJsonObject& answers,
                                                     const std::optional<QStringList>& skipKeys);
