#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "ui/kit/inputs/selection_dropdown_button.h"
#include "ui/pages/checkout/form/checkout_field_control.h"

#include <QJsonValue>
#include <QList>

// The select, multiSelect and country components: a drop-down of choices opening in place. A choice
// stores its value; a stored answer selects every row that accepts it (a country row that holds
// several codes accepts each of them), and an answer of another kind selects nothing.
class CheckoutChoiceField : public CheckoutFieldControl {
  Q_OBJECT
public:
  struct Choice {
    SelectionItem item;
    QJsonValue stored;
    QList<QJsonValue> accepted;
  };

  CheckoutChoiceField(const CheckoutComponent& component, const QJsonObject& values, const Look& look,
                      QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void applyAnswers(const QJsonObject& values) override;
  bool validate(const QJsonObject& values) override;
  std::optional<QString> error() const override;

  SelectionDropdownButton* dropdown() const { return dropdown_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  bool isMultiple() const { return component_.type == CheckoutComponentType::multiSelect; }
  void buildChoices();
  QList<int> chosenFor(const std::optional<QJsonValue>& answer) const;

  CheckoutComponent component_;
  QList<Choice> choices_;
  QJsonObject values_;
  SelectionDropdownButton* dropdown_;
};
