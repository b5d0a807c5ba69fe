#pragma once

#include "ui/kit/feedback/gradient_spinner.h"
#include "ui/kit/themed.h"

// The busy spinner in the panel's accent colour, sized by the screen class. It turns one and a half
// times a second: its own turn every 2 s and the indicator's every second.
class LoadingIndicator : public GradientSpinner, public Themed {
  Q_OBJECT
public:
  explicit LoadingIndicator(const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  // Fits the whole spinner into a square of this side, for the small places (a text field's button).
  void fitInto(int side);

private:
  Look look_;
  int fitSide_ = 0;
};
