#pragma once

#include <QWidget>

// A hairline in the divider colour across the middle of its box, as thin as the screen class asks,
// a fraction of a pixel included. Vertical lines separate halves side by side, horizontal ones
// halves stacked.
class DividerLine : public QWidget {
  Q_OBJECT
public:
  explicit DividerLine(Qt::Orientation orientation, QWidget* parent = nullptr);

  void setOrientation(Qt::Orientation orientation);
  // The box is the thickness rounded up, across the line.
  void setThickness(double thickness);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void fitBox();

  Qt::Orientation orientation_;
  double thickness_ = 1;
};
