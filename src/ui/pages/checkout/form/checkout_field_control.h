#pragma once

#include "ui/kit/themed.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QWidget>

#include <optional>

// One control of the checkout form. It reports the visitor's answers by signals, and the renderer
// stores them; whenever the answers are published it shows its own again, without touching focus,
// cursor or what is being typed.
class CheckoutFieldControl : public QWidget, public Themed {
  Q_OBJECT
public:
  using QWidget::QWidget;

  virtual void applyAnswers(const QJsonObject& values) = 0;
  // Shows the control's message when invalid, and brings it into view; `values` are all answers
  // so far (rules may look at other answers).
  virtual bool validate(const QJsonObject& values) = 0;
  // The message the last check left, none while valid.
  virtual std::optional<QString> error() const = 0;

Q_SIGNALS:
  void answered(const QJsonValue& value);
  // The visitor emptied the answer: it is taken out, not stored empty.
  void answerRemoved();
};
