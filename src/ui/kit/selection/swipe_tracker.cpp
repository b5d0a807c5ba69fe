/*
 * Watches left-button drags that start on an area or its children and reports a mostly sideways
 * one when the button is released. It filters the whole application's events, because Qt delivers
 * mouse events to the child under the pointer, not to the area.
 */
#include "ui/kit/selection/swipe_tracker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>

namespace {
constexpr int kMinimumDistance = 40;
} // namespace

SwipeTracker::SwipeTracker(QWidget* area) : QObject(area), area_(area) {
  qApp->installEventFilter(this);
}

SwipeTracker::~SwipeTracker() {
  qApp->removeEventFilter(this);
}

bool SwipeTracker::isSwipe(const QPoint& end) const {
  const QPoint delta = end - start_;
  // An area 300 pixels wide needs 50 pixels sideways, one 180 wide the minimum of 40. A drag of 50
  // across and 25 down is no swipe, as 50 is not more than twice 25.
  const int needed = std::max(kMinimumDistance, area_->width() / 6);
  return std::abs(delta.x()) >= needed && std::abs(delta.x()) > 2 * std::abs(delta.y());
}

bool SwipeTracker::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || (widget != area_ && !area_->isAncestorOf(widget))) {
    return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->globalPosition().toPoint();
  if (type == QEvent::MouseButtonPress) {
    pressed_ = mouse->button() == Qt::LeftButton;
    start_ = at;
    pressedButton_ = qobject_cast<QAbstractButton*>(widget);
    return false;
  }
  if (!pressed_ || !isSwipe(at)) {
    if (type == QEvent::MouseButtonRelease) {
      pressed_ = false;
    }
    return false;
  }
  // A sideways drag, taken as a swipe or not: what it began on is not tapped.
  if (pressedButton_) {
    pressedButton_->setDown(false);
  }
  if (type == QEvent::MouseButtonRelease) {
    pressed_ = false;
    if (enabled_) {
      Q_EMIT swiped(at.x() < start_.x() ? 1 : -1);
    }
  }
  // Swallowed even while disabled, so that the release of such a drag reaches no widget as a tap.
  return true;
}
