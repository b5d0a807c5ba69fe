#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class ExtendedButton;
class QLabel;

enum class QuantityInputAction { increment, decrement };

// Minus, the number, plus: a count between 0 and a maximum that the visitor changes by one per press.
// A press shows the new number at once and tells the owner, which keeps the real count and sets it
// back with setQuantity(); the owner's count always wins over the shown one.
class QuantityInput : public QWidget, public Themed {
  Q_OBJECT
public:
  explicit QuantityInput(const Look& look = {}, QWidget* parent = nullptr);

  void setQuantity(int value, int max);
  void setLook(const Look& look) override;

  int value() const { return value_; }
  int max() const { return max_; }
  ExtendedButton* minusButton() const { return minus_; }
  ExtendedButton* plusButton() const { return plus_; }

Q_SIGNALS:
  void changed(QuantityInputAction action);

private:
  void press(QuantityInputAction action);
  void display(int value);

  Look look_;
  int value_ = 0;
  int max_ = 0;
  ExtendedButton* minus_;
  QLabel* number_;
  ExtendedButton* plus_;
};
