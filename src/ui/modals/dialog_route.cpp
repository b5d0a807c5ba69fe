/*
 * Draws a dimmed barrier with a centred body and ties both to the navigator that shows them. The
 * body is a plain QWidget, so an event filter paints its shape and hears when its layout changes.
 * A resize, a new look or a layout request ends in placeBody(), which works out the geometry
 * afresh.
 */
#include "ui/modals/dialog_route.h"

#include "ui/app/navigator.h"
#include "ui/theming/app_color_theme.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

DialogRoute::DialogRoute(Navigator& navigator, DialogWidths widths, const Look& look)
    : navigator_(&navigator), widths_(widths), look_(look), body_(new QWidget(this)) {
  body_->installEventFilter(this);
  auto* shadow = new QGraphicsDropShadowEffect(body_);
  shadow->setColor(QColor(0, 0, 0, 20));
  shadow->setOffset(0, 8);
  shadow->setBlurRadius(16);
  body_->setGraphicsEffect(shadow);
}

void DialogRoute::setLook(const Look& look) {
  if (look == look_) {
    return;
  }
  look_ = look;
  restyle();
  placeBody();
}

void DialogRoute::finish(const QVariant& result) {
  // The guarded pointer is null once the navigator is destroyed, and finishing then does nothing.
  if (navigator_) {
    navigator_->remove(this, result);
  }
}

void DialogRoute::setBodyShape(const QColor& fill, int radius) {
  fill_ = fill;
  radius_ = radius;
  body_->update();
}

bool DialogRoute::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) {
    retext();
  }
  return QWidget::event(event);
}

void DialogRoute::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AppColorTheme().overlay);
}

void DialogRoute::mousePressEvent(QMouseEvent* event) {
  // A press the body's widgets leave unhandled can travel up to this widget, so its position is
  // checked before closing.
  if (!body_->geometry().contains(event->position().toPoint())) {
    finish();
  }
}

void DialogRoute::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBody();
}

bool DialogRoute::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body_ && event->type() == QEvent::Paint) {
    QPainter painter(body_);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(body_->rect()), radius_, radius_);
    painter.fillPath(shape, fill_);
    // Returning false lets the body's own paint handling go on after the background is drawn.
    return false;
  }
  if (watched == body_ && event->type() == QEvent::LayoutRequest) {
    placeBody();
  }
  return false;
}

void DialogRoute::placeBody() {
  const bool landscape = width() > height();
  const double fraction = (landscape ? widths_.landscape : widths_.portrait).choose(look_.screen);
  const int bodyWidth = static_cast<int>(width() * fraction);
  // The result is negative when the content's height does not depend on its width; the size hint
  // serves then.
  const int forWidth = body_->heightForWidth(bodyWidth);
  const int bodyHeight = std::min(forWidth > 0 ? forWidth : body_->sizeHint().height(), height());
  // In a 1000 by 600 window, a fraction of 0.4 and a height of 200 put the body at 300, 200.
  body_->setGeometry((width() - bodyWidth) / 2, (height() - bodyHeight) / 2, bodyWidth, bodyHeight);
}
