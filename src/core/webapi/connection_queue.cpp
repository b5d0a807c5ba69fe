/*
 * Counts the places handed out and parks further coroutines in arrival order. A wait ends with a
 * grant from a released slot or with a withdrawal; the granted flag tells the resumed coroutine
 * which.
 */
#include "core/webapi/connection_queue.h"

#include <QMetaObject>

#include <algorithm>

ConnectionQueue::Slot::~Slot() {
  if (queue_ != nullptr) {
    queue_->release();
  }
}

bool ConnectionQueue::Awaiter::await_ready() noexcept {
  // A free place is not enough while others wait: a newcomer queues behind them.
  if (queue_.inFlight_ < queue_.capacity_ && queue_.waiters_.empty()) {
    ++queue_.inFlight_;
    granted_ = true;
  }
  return granted_;
}

void ConnectionQueue::Awaiter::await_suspend(std::coroutine_handle<> waiter) {
  // The flag's address stays valid because the awaiter lives in the suspended coroutine.
  queue_.waiters_.push_back(Waiter{waiter, owner_, &granted_});
}

std::optional<ConnectionQueue::Slot> ConnectionQueue::Awaiter::await_resume() noexcept {
  if (!granted_) {
    return std::nullopt;
  }
  return std::optional<Slot>(std::in_place, &queue_);
}

void ConnectionQueue::withdraw(const void* owner) {
  const auto withdrawn = std::stable_partition(
      waiters_.begin(), waiters_.end(), [owner](const Waiter& waiter) { return waiter.owner != owner; });
  for (auto it = withdrawn; it != waiters_.end(); ++it) {
    // The flag is still false, so the wait yields no slot.
    resumeLater(it->handle);
  }
  waiters_.erase(withdrawn, waiters_.end());
}

void ConnectionQueue::release() {
  if (waiters_.empty()) {
    --inFlight_;
    return;
  }
  // The place passes straight to the next waiter, so nobody overtakes the queue.
  const Waiter next = waiters_.front();
  waiters_.pop_front();
  *next.granted = true;
  // inFlight_ stays unchanged, since the place only changes hands.
  resumeLater(next.handle);
}

void ConnectionQueue::resumeLater(std::coroutine_handle<> handle) {
  QMetaObject::invokeMethod(
      this, [handle] { handle.resume(); }, Qt::QueuedConnection);
}
