#pragma once

#include "ui/modals/dialog_route.h"

#include <QVariant>

class ExtendedButton;
class QFrame;
class QHBoxLayout;
class QLabel;

// The frame the wheel pickers share: their row of wheels above Cancel | OK, drawn alike. Cancel
// dismisses; OK answers with what the wheels show.
class WheelPickerDialog : public DialogRoute {
  Q_OBJECT
public:
  ExtendedButton* cancelButton() const { return cancel_; }
  ExtendedButton* okButton() const { return ok_; }

protected:
  WheelPickerDialog(Navigator& navigator, DialogWidths widths, const Look& look);

  // Puts the row of wheels above the buttons, then takes texts and styles.
  void setWheels(QHBoxLayout* wheels);
  // The ":" between an hour and a minute wheel.
  QLabel* colon();
  virtual QVariant answer() const = 0;

  void restyle() override;
  void retext() override;

private:
  ExtendedButton* cancel_;
  ExtendedButton* ok_;
  QFrame* divider_;
};
