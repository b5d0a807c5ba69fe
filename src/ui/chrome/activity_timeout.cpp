#include "ui/chrome/activity_timeout.h"

#include "ui/app/navigator.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

ActivityTimeout::ActivityTimeout(QWidget* content, Navigator& navigator, std::chrono::milliseconds timeout,
                                 bool enabled)
    : QObject(content), content_(content), navigator_(&navigator), timeout_(timeout), enabled_(enabled) {
  QObject::connect(&timer_, &PausableTimer::timeout, this, &ActivityTimeout::expire);
  QObject::connect(&navigator, &Navigator::routeCovered, this, [this](QWidget* route) {
    if (navigator_ && route && route == navigator_->routeOf(content_)) {
      timer_.pause();
    }
  });
  QObject::connect(&navigator, &Navigator::routeUncovered, this, [this](QWidget* route) {
    if (navigator_ && route && route == navigator_->routeOf(content_)) {
      timer_.resume();
    }
  });
  // Touches reach the widget under the finger, anywhere below the content: only the application
  // sees them all before they are delivered, without taking them away from anyone.
  qApp->installEventFilter(this);
  restart();
}

void ActivityTimeout::restart() {
  if (!enabled_) {
    return;
  }
  timer_.start(timeout_);
}

bool ActivityTimeout::isInside(const QObject* receiver) const {
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  return widget && (widget == content_ || content_->isAncestorOf(widget));
}

bool ActivityTimeout::counts(const QObject* receiver, const QEvent* event) const {
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::TouchBegin:
  case QEvent::TouchEnd:
    return isInside(receiver);
  case QEvent::MouseMove:
    // A drag that a control inside took is that control's; one that reaches the content itself is
    // nobody's and counts.
    return receiver == content_ && static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
  default:
    return false;
  }
}

bool ActivityTimeout::eventFilter(QObject* watched, QEvent* event) {
  if (counts(watched, event)) {
    restart();
  }
  return false;
}

void ActivityTimeout::expire() {
  if (onTimeout_) {
    onTimeout_();
    return;
  }
  if (navigator_) {
    if (QWidget* route = navigator_->routeOf(content_)) {
      navigator_->remove(route);
    }
  }
}
