#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "ui/pages/checkout/form/checkout_field_control.h"

#include <QUrl>

#include <optional>

class QLabel;
class RawCheckbox;
class TapRow;

// The checkbox component: the tick box and the label in a row that toggles on a tap anywhere. The
// label is plain text, or the server's HTML shown safely when the component says so; a link in it
// is reported, never followed here, and never toggles the box. A required box must be ticked; once
// touched, it is checked after every change.
class CheckoutCheckbox : public CheckoutFieldControl {
  Q_OBJECT
public:
  CheckoutCheckbox(const CheckoutComponent& component, const QJsonObject& values, bool isRequired,
                   const Look& look, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void applyAnswers(const QJsonObject& values) override;
  bool validate(const QJsonObject& values) override;
  std::optional<QString> error() const override { return error_; }

  TapRow* row() const { return row_; }
  RawCheckbox* box() const { return box_; }
  QWidget* label() const { return label_; }
  QLabel* errorLine() const { return errorLine_; }

Q_SIGNALS:
  // A link of the label was tapped: its text and its address, whatever its scheme.
  void linkActivated(const QString& title, const QUrl& address);

private:
  void toggle();
  bool check();

  CheckoutComponent component_;
  bool isRequired_;
  bool checked_ = false;
  bool touched_ = false;
  TapRow* row_;
  RawCheckbox* box_;
  QWidget* label_;
  QLabel* errorLine_;
  std::optional<QString> error_;
};
