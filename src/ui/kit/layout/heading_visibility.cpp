/*
 * Follows a heading through event filters on it and its whole chain of ancestors, and signals when
 * it becomes fully clipped or shows again. Each reparenting rebuilds the chain, as other widgets
 * then decide what is visible.
 */
#include "ui/kit/layout/heading_visibility.h"

#include <QEvent>

HeadingVisibility::HeadingVisibility(QWidget* heading, QObject* parent)
    : QObject(parent ? parent : heading), heading_(heading) {
  watchAncestors();
}

void HeadingVisibility::check() {
  if (!heading_ || !heading_->isVisible()) {
    return;
  }
  // The part not cut away by the scroll view and the widgets around it.
  const bool visible = !heading_->visibleRegion().isEmpty();
  if (visible == titleVisible_) {
    return;
  }
  titleVisible_ = visible;
  Q_EMIT titleVisibleChanged(visible);
}

bool HeadingVisibility::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
  case QEvent::ParentChange:
    watchAncestors();
    check();
    break;
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::Show:
  case QEvent::Hide:
    check();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

void HeadingVisibility::watchAncestors() {
  // The old chain is let go first, since some of its widgets may no longer be ancestors; those
  // destroyed meanwhile read as null.
  for (const QPointer<QWidget>& widget : std::as_const(watched_)) {
    if (widget) {
      widget->removeEventFilter(this);
    }
  }
  watched_.clear();
  for (QWidget* widget = heading_; widget; widget = widget->parentWidget()) {
    widget->installEventFilter(this);
    watched_ << widget;
  }
}
