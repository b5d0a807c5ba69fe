#pragma once

#include "ui/kit/themed.h"

#include <QList>
#include <QWidget>

class AppContext;
class ExtendedButton;
class PairingStepNumber;

// How to pair, under the code: the three steps side by side, or on a phone, where they do not fit,
// a button that opens them in a sheet from below.
class PairingPageInstruction : public QWidget, public Themed {
  Q_OBJECT
public:
  PairingPageInstruction(AppContext& app, const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  // Takes the width and the height the steps need at it.
  void fitWidth(int width);

  ExtendedButton* instructionsButton() const { return button_; }
  const QList<PairingStepNumber*>& steps() const { return steps_; }

private:
  ExtendedButton* button_;
  QWidget* row_;
  QList<PairingStepNumber*> steps_;
  Look look_;
};
