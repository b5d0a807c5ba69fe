#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "core/domain/checkout_form/checkout_form.h"
#include "phone_number_mask_parser/phone_number_mask_parser_country.h"
#include "ui/pages/checkout/form/checkout_field_control.h"

#include <QPointer>

#include <optional>

class LabeledTextField;
class Navigator;
class QPushButton;

// The mobile component: a text field for a number in international form behind a country menu
// showing the chosen country's flag. The chosen country's mask lays out what is shown (a leading
// "00" reads as "+", digits beyond the mask follow its last group); the answer is built from every
// digit typed. Each edit stores "+digits" when libphonenumber accepts the number and takes the
// answer out when the text is emptied; any other text leaves the field invalid, required or not.
class CheckoutPhoneNumberInput : public CheckoutFieldControl {
  Q_OBJECT
public:
  CheckoutPhoneNumberInput(const CheckoutComponent& component, const CheckoutForm& form,
                           const QJsonObject& values, bool isRequired, const Look& look, Navigator* navigator,
                           QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void applyAnswers(const QJsonObject& values) override;
  bool validate(const QJsonObject& values) override;
  std::optional<QString> error() const override;

  LabeledTextField* field() const { return field_; }
  QPushButton* countryButton() const { return flag_; }
  const PhoneNumberMaskParserCountry& country() const { return country_; }
  void setCountry(const PhoneNumberMaskParserCountry& country);
  // The number as it is answered, nothing while the text is no valid number.
  const std::optional<QString>& formattedValue() const { return formattedValue_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void chooseCountry();
  void retext();
  void openMenu();
  void onEdited(const QString& text);

  CheckoutComponent component_;
  QStringList serverMessages_;
  bool isRequired_;
  Look look_;
  QPointer<Navigator> navigator_;
  std::optional<QString> initialValue_;
  std::optional<QString> formattedValue_;
  PhoneNumberMaskParserCountry country_;
  QJsonObject values_;
  LabeledTextField* field_;
  QPushButton* flag_;
};
