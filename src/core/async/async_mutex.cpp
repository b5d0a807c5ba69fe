/*
 * Passes one lock between coroutines in arrival order: await_suspend takes it or queues the
 * caller, and releasing a Guard hands it on through unlock.
 */
#include "core/async/async_mutex.h"

#include <QMetaObject>

AsyncMutex::Guard& AsyncMutex::Guard::operator=(Guard&& other) noexcept {
  if (this != &other) {
    release();
    mutex_ = std::exchange(other.mutex_, nullptr);
  }
  return *this;
}

void AsyncMutex::Guard::release() {
  if (auto* mutex = std::exchange(mutex_, nullptr)) {
    mutex->unlock();
  }
}

bool AsyncMutex::LockAwaiter::await_suspend(std::coroutine_handle<> waiter) {
  if (!mutex_.locked_) {
    mutex_.locked_ = true;
    return false;
  }
  mutex_.waiters_.push_back(waiter);
  return true;
}

void AsyncMutex::unlock() {
  if (waiters_.empty()) {
    locked_ = false;
    return;
  }
  // Ownership passes straight to the next waiter, so nobody can overtake the queue.
  const auto next = waiters_.front();
  // locked_ stays true during the handover, so a coroutine asking before the queued resume runs
  // joins the queue.
  waiters_.pop_front();
  QMetaObject::invokeMethod(
      this, [next] { next.resume(); }, Qt::QueuedConnection);
}
