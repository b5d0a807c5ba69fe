#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

// The drawn radio circle: filled in the panel's accent with a white dot when chosen, a grey ring
// otherwise. It only draws; the row around it takes the taps.
class RawRadio : public QWidget, public Themed {
  Q_OBJECT
public:
  explicit RawRadio(const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void setSelected(bool selected);
  // The large circle of the position cards instead of the form's one.
  void setLarge(bool large);
  // Drawn this much smaller (a position card that must fit a small box); 1 draws it at its size.
  void setScale(double scale);
  bool isSelected() const { return selected_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void resize();

  Look look_;
  bool selected_ = false;
  bool large_ = false;
  double scale_ = 1;
};
