/*
 * Paints a line of possibly fractional thickness, centred in a box that is fixed to whole pixels
 * across the line and free along it.
 */
#include "ui/kit/layout/divider_line.h"

#include "ui/theming/app_color_theme.h"

#include <QPainter>

#include <cmath>

DividerLine::DividerLine(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
  fitBox();
}

void DividerLine::setOrientation(Qt::Orientation orientation) {
  orientation_ = orientation;
  fitBox();
  update();
}

void DividerLine::setThickness(double thickness) {
  thickness_ = thickness;
  fitBox();
  update();
}

void DividerLine::fitBox() {
  const int box = static_cast<int>(std::ceil(thickness_));
  if (orientation_ == Qt::Vertical) {
    // The other orientation may have fixed the height before; its limits are lifted or the line
    // could not grow lengthwise.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setFixedWidth(box);
  } else {
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setFixedHeight(box);
  }
}

void DividerLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A thickness of 1.5 gives a box 2 wide, with the line starting at 0.25.
  const QRectF line = orientation_ == Qt::Vertical
                          ? QRectF((width() - thickness_) / 2, 0, thickness_, height())
                          : QRectF(0, (height() - thickness_) / 2, width(), thickness_);
  painter.fillRect(line, AppColorTheme().divider);
}
