/*
 * Paints one font glyph in a fixed square widget, over a filled disc when a circle colour was
 * given.
 */
#include "ui/kit/feedback/status_icon.h"

#include <QPainter>

StatusIcon::StatusIcon(char32_t glyph, QColor color, std::optional<QColor> circle, QWidget* parent)
    : QWidget(parent), glyph_(glyph), color_(std::move(color)), circle_(std::move(circle)) {}

void StatusIcon::setSizes(int glyphSize, int circleDiameter, std::shared_ptr<const IconFont> icons) {
  glyphSize_ = glyphSize;
  icons_ = std::move(icons);
  const int side = circle_ ? circleDiameter : glyphSize;
  setFixedSize(side, side);
  update();
}

void StatusIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (circle_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(*circle_);
    painter.drawEllipse(rect());
  }
  // No icon font is held until setSizes hands one over; until then just the disc, if there is one,
  // is painted.
  if (icons_) {
    icons_->paint(painter, QRectF(rect()), glyph_, glyphSize_, color_);
  }
}
