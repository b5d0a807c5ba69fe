/*
 * Draws a drum of numbers and turns it by wheel and drag. Both inputs are reduced to whole rows,
 * and they and setValue end in turnTo, which wraps the index, repaints and signals a change.
 */
#include "ui/kit/inputs/wheel_column.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr int kRowsShown = 5;
constexpr int kAnglePerRow = 120;
} // namespace

WheelColumn::WheelColumn(int count, QWidget* parent, int first)
    : QWidget(parent), count_(count), first_(first) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WheelColumn::setValue(int value) {
  turnTo(value - first_);
}

void WheelColumn::turnTo(int index) {
  // The remainder keeps the sign of its left side, hence the second step: with 24 numbers, -1
  // becomes 23 and 24 becomes 0. The count must not be zero.
  const int wrapped = ((index % count_) + count_) % count_;
  if (wrapped == value_) {
    return;
  }
  value_ = wrapped;
  update();
  Q_EMIT valueChanged(value());
}

void WheelColumn::setStyle(const QFont& font, const QColor& ink, const QColor& band) {
  font_ = font;
  ink_ = ink;
  band_ = band;
  // The size hint depends on the font, so the layout has to ask again.
  updateGeometry();
  update();
}

int WheelColumn::rowHeight() const {
  return QFontMetrics(font_).height() * 3 / 2;
}

QSize WheelColumn::sizeHint() const {
  const QString widest = QString::number(first_ + count_ - 1).rightJustified(2, QLatin1Char('0'));
  return {QFontMetrics(font_).horizontalAdvance(widest) * 2, rowHeight() * kRowsShown};
}

void WheelColumn::turn(int rows) {
  turnTo(value_ + rows);
}

void WheelColumn::wheelEvent(QWheelEvent* event) {
  // Turning the wheel away from the reader shows the earlier numbers, as a drum would.
  wheelAngle_ += event->angleDelta().y();
  const int rows = wheelAngle_ / kAnglePerRow;
  // Keeps the unused angle for the next event: 150 turns one row and leaves 30.
  wheelAngle_ -= rows * kAnglePerRow;
  turn(-rows);
  event->accept();
}

void WheelColumn::mousePressEvent(QMouseEvent* event) {
  dragStart_ = event->position().y();
}

void WheelColumn::mouseMoveEvent(QMouseEvent* event) {
  const int rows = static_cast<int>((dragStart_ - event->position().y()) / rowHeight());
  if (rows != 0) {
    // Moves the start by the rows used: with rows of 30, dragging up 70 turns two and leaves 10 to
    // count on.
    dragStart_ -= rows * rowHeight();
    turn(rows);
  }
}

void WheelColumn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int row = rowHeight();
  const int middle = (height() - row) / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(band_);
  painter.drawRoundedRect(QRectF(0, middle, width(), row), row / 4.0, row / 4.0);
  painter.setFont(font_);
  // Integer division rounds toward zero, so five rows run from -2 to 2.
  for (int offset = -kRowsShown / 2; offset <= kRowsShown / 2; ++offset) {
    QColor color = ink_;
    color.setAlphaF(offset == 0 ? 1.0 : 0.35);
    painter.setPen(color);
    const int number = first_ + ((value_ + offset) % count_ + count_) % count_;
    painter.drawText(QRect(0, middle + offset * row, width(), row), Qt::AlignCenter,
                     QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
  }
}
