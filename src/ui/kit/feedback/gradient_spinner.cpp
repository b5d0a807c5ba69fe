/*
 * Paints a ring with a conical gradient and a round head, at the angle given by a looping
 * animation. Each animation step requests a repaint, and paintEvent reads the current angle.
 * Showing the widget starts the animation from its beginning and hiding it stops it, so a hidden
 * spinner causes no repaints.
 */
#include "ui/kit/feedback/gradient_spinner.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr int kCycleMs = 1000;
}

GradientSpinner::GradientSpinner(double turnsPerSecond, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  turn_.setStartValue(0.0);
  turn_.setEndValue(360.0 * turnsPerSecond);
  turn_.setDuration(kCycleMs);
  turn_.setLoopCount(-1);
  QObject::connect(&turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  setFixedSize(sizeHint());
}

void GradientSpinner::setRing(int diameter, double width, const QColor& color, const QColor& tail) {
  if (diameter == diameter_ && width == width_ && color == color_ && tail == tail_) {
    return;
  }
  diameter_ = diameter;
  width_ = width;
  color_ = color;
  tail_ = tail;
  setFixedSize(diameter, diameter);
  update();
}

void GradientSpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  // Qt centres the stroke on the outline, so the ring is inset by half its width. A side of 36 and
  // a width of 4 give an outline 32 across, whose outer edge just touches the widget's.
  const QRectF ring = QRectF((width() - side) / 2, (height() - side) / 2, side, side)
                          .adjusted(width_ / 2, width_ / 2, -width_ / 2, -width_ / 2);
  // Qt counts angles counter-clockwise: a clockwise turn lowers the head's angle.
  const double head = 90.0 - turn_.currentValue().toDouble();
  QConicalGradient gradient(ring.center(), head);
  // Gradient positions also run counter-clockwise from the head, so the fading tail lies behind a
  // clockwise turn.
  gradient.setColorAt(0.0, color_);
  gradient.setColorAt(1.0, tail_);
  painter.setPen(QPen(QBrush(gradient), width_));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(ring);
  const double radians = head * M_PI / 180.0;
  // The sine is negated because y grows downwards on a widget while the angle is counted upwards.
  const QPointF tip =
      ring.center() + QPointF(std::cos(radians) * ring.width() / 2, -std::sin(radians) * ring.height() / 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color_);
  painter.drawEllipse(tip, width_ / 2, width_ / 2);
}

void GradientSpinner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  turn_.start();
}

void GradientSpinner::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  turn_.stop();
}
