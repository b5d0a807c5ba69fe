/*
 * Paints a rounded, filled rectangle with an optional frame behind the children.
 */
#include "ui/kit/layout/rounded_card.h"

#include <QPainter>

RoundedCard::RoundedCard(QWidget* parent) : QWidget(parent) {}

void RoundedCard::setColors(const QColor& fill, const std::optional<QColor>& border) {
  fill_ = fill;
  border_ = border;
  update();
}

void RoundedCard::setRadius(double radius) {
  radius_ = radius;
  update();
}

void RoundedCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(fill_);
  painter.setPen(border_ ? QPen(*border_, 1.0) : QPen(Qt::NoPen));
  // Half a pixel inwards puts the middle of the 1.0 wide pen on pixel centres, so the frame stays
  // sharp and inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}
