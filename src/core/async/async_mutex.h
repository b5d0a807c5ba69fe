#pragma once

#include <QObject>

#include <coroutine>
#include <deque>
#include <utility>

// A FIFO lock for coroutines on the event loop. Waiters are resumed from the event loop, never from
// inside unlock(), so a long queue cannot build a deep call chain. Not recursive: a holder that locks
// again waits for itself.
class AsyncMutex : public QObject {
  Q_OBJECT
public:
  class Guard {
  public:
    Guard() = default;
    explicit Guard(AsyncMutex* mutex) : mutex_(mutex) {}
    Guard(Guard&& other) noexcept : mutex_(std::exchange(other.mutex_, nullptr)) {}
    Guard& operator=(Guard&& other) noexcept;
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { release(); }
    void release();

  private:
    AsyncMutex* mutex_ = nullptr;
  };

  class LockAwaiter {
  public:
    explicit LockAwaiter(AsyncMutex& mutex) : mutex_(mutex) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiter);
    Guard await_resume() noexcept { return Guard(&mutex_); }

  private:
    AsyncMutex& mutex_;
  };

  explicit AsyncMutex(QObject* parent = nullptr) : QObject(parent) {}

  // co_await mutex.lock() yields a Guard that unlocks when it goes out of scope.
  LockAwaiter lock() { return LockAwaiter(*this); }
  bool isLocked() const { return locked_; }

private:
  void unlock();

  bool locked_ = false;
  std::deque<std::coroutine_handle<>> waiters_;
};
