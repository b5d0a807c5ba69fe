#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "ui/pages/checkout/form/checkout_field_control.h"

#include <QList>

#include <optional>

class QLabel;
class RawRadio;
class TapRow;

// The radio component: its label and one row per option, of which one can be chosen; a tap on the
// chosen one does nothing, so the group is never emptied. A required group passes with any stored
// answer, also one that matches no option.
class CheckoutRadioSelect : public CheckoutFieldControl {
  Q_OBJECT
public:
  CheckoutRadioSelect(const CheckoutComponent& component, const QJsonObject& values, bool isRequired,
                      const Look& look, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void applyAnswers(const QJsonObject& values) override;
  bool validate(const QJsonObject& values) override;
  std::optional<QString> error() const override { return error_; }

  QList<TapRow*> rows() const { return rows_; }
  QList<RawRadio*> radios() const { return radios_; }
  QLabel* errorLine() const { return errorLine_; }

private:
  void choose(int index);
  void markChosen();
  void showError(const std::optional<QString>& error);

  CheckoutComponent component_;
  bool isRequired_;
  Look look_;
  std::optional<QJsonValue> value_;
  QLabel* title_;
  QList<TapRow*> rows_;
  QList<RawRadio*> radios_;
  QList<QLabel*> texts_;
  QLabel* errorLine_;
  std::optional<QString> error_;
};
