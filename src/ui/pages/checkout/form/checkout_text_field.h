#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "core/domain/checkout_form/checkout_form.h"
#include "ui/pages/checkout/form/checkout_field_control.h"

class LabeledTextField;

// The text, textarea and number components: a labelled text field whose every edit is the answer.
// The server's rules and messages decide whether its text is valid.
class CheckoutTextField : public CheckoutFieldControl {
  Q_OBJECT
public:
  CheckoutTextField(const CheckoutComponent& component, const CheckoutForm& form, const QJsonObject& values,
                    const Look& look, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void applyAnswers(const QJsonObject& values) override;
  bool validate(const QJsonObject& values) override;
  std::optional<QString> error() const override;

  LabeledTextField* field() const { return field_; }

private:
  CheckoutComponent component_;
  QStringList serverMessages_;
  QJsonObject values_;
  LabeledTextField* field_;
};
