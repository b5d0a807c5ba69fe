#include "first_paint_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

FirstPaintWatch::FirstPaintWatch(const char* className, QObject* parent)
    : QObject(parent), className_(className) {
  QCoreApplication::instance()->installEventFilter(this);
}

FirstPaintWatch::~FirstPaintWatch() {
  QCoreApplication::instance()->removeEventFilter(this);
}

void FirstPaintWatch::arm(const QElapsedTimer& clock) {
  clock_ = &clock;
  seen_ = false;
  painted_.reset();
}

bool FirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && clock_ && !seen_ && watched->inherits(className_)) {
    seen_ = true;
    // The children paint after the page and the window is flushed after them, all in this turn of
    // the event loop: the next turn is when the frame is out.
    QTimer::singleShot(0, this, [this] {
      if (clock_) {
        painted_ = clock_->nsecsElapsed();
      }
    });
  }
  return false;
}
