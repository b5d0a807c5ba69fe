#pragma once

#include "ui/theming/look.h"
#include "ui/theming/text_style.h"

#include <QColor>

class QLabel;

// The texts the form's own controls draw (a group's title, an option's text, the error line below a
// control) and the gap between a drawn box and its text, for one look.
class CheckoutFormStyles {
public:
  explicit CheckoutFormStyles(const Look& look) : look_(look) {}

  TextStyle textStyle() const;
  QColor secondary() const;
  QColor accent() const;
  // Between the drawn radio or tick box and its text.
  int gap() const;

  void applyTitle(QLabel* label) const;
  void applyText(QLabel* label) const;
  // With the 6 above it.
  void applyError(QLabel* label) const;

private:
  Look look_;
};
