#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "core/domain/checkout_form/checkout_submit_action.h"
#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The questions of one order, described by the server as a tree of components. Only the components,
// the validations, the default answers and the errors are acted on.
struct CheckoutForm {
  bool isValid = false;
  bool requiresLogin = false;
  bool requiresEmailVerification = false;
  bool requiresPayment = false;
  bool hasServiceForm = false;
  CheckoutSubmitAction submitAction;
  // The top level of the tree, in display order.
  QList<CheckoutComponent> components;
  QMap<QString, QStringList> validations;
  // The initial answers, nested by the components' dotted keys.
  QJsonObject defaultValues;
  QMap<QString, QStringList> errors;

  // Written out, as the component's own (see there).
  bool operator==(const CheckoutForm& other) const;

  static CheckoutForm fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
