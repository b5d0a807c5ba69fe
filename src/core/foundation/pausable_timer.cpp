/*
 * Counts with a QTimer and sets a QDeadlineTimer to the same length, from which the time left is
 * read. Pausing moves that time into left_ and stops the QTimer; resuming starts a new count of
 * that length.
 */
#include "core/foundation/pausable_timer.h"

PausableTimer::PausableTimer(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    left_ = std::chrono::milliseconds(0);
    Q_EMIT timeout();
  });
}

void PausableTimer::start(std::chrono::milliseconds length) {
  if (paused_) {
    left_ = length;
    return;
  }
  deadline_.setRemainingTime(length, Qt::PreciseTimer);
  timer_.start(length);
}

void PausableTimer::stop() {
  timer_.stop();
  paused_ = false;
  left_ = std::chrono::milliseconds(0);
}

void PausableTimer::pause() {
  if (!timer_.isActive()) {
    return;
  }
  // An overdue count leaves 0 here, so its timeout comes soon after resume().
  left_ = std::chrono::milliseconds(deadline_.remainingTime());
  timer_.stop();
  paused_ = true;
}

void PausableTimer::resume() {
  if (!paused_) {
    return;
  }
  // Cleared first, since start() only stores the length while paused_ is set.
  paused_ = false;
  start(left_);
}

std::chrono::milliseconds PausableTimer::remaining() const {
  if (paused_) {
    return left_;
  }
  return timer_.isActive() ? std::chrono::milliseconds(deadline_.remainingTime())
                           : std::chrono::milliseconds(0);
}
