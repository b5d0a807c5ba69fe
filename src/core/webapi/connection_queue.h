#pragma once

#include <QObject>

#include <coroutine>
#include <deque>
#include <optional>
#include <utility>

// The requests in front of one host's connections: at most `capacity` are handed over at a time,
// the others wait in arrival order, so that no request waits inside the network stack while its
// connect timer runs. Waiters are resumed from the event loop, never from inside a release. Each
// waiter names its owner, who can withdraw its own waits without touching anyone else's.
class ConnectionQueue : public QObject {
  Q_OBJECT
public:
  // A place among the requests handed over; it is freed when the slot goes.
  class Slot {
  public:
    explicit Slot(ConnectionQueue* queue) : queue_(queue) {}
    Slot(Slot&& other) noexcept : queue_(std::exchange(other.queue_, nullptr)) {}
    Slot& operator=(Slot&&) = delete;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot();

  private:
    ConnectionQueue* queue_;
  };

  class Awaiter {
  public:
    Awaiter(ConnectionQueue& queue, const void* owner) : queue_(queue), owner_(owner) {}
    bool await_ready() noexcept;
    void await_suspend(std::coroutine_handle<> waiter);
    // None when the wait was withdrawn.
    std::optional<Slot> await_resume() noexcept;

  private:
    ConnectionQueue& queue_;
    const void* owner_;
    bool granted_ = false;
  };

  explicit ConnectionQueue(int capacity, QObject* parent = nullptr) : QObject(parent), capacity_(capacity) {}
  // The queue outlives its waiters: whoever waits holds what owns it.
  ~ConnectionQueue() override = default;

  // co_await queue.acquire(owner) yields a slot once one is free, at once while one is.
  Awaiter acquire(const void* owner) { return Awaiter(*this, owner); }
  // Ends every wait of this owner without a slot, on a later turn of the event loop.
  void withdraw(const void* owner);

  qsizetype waiting() const { return static_cast<qsizetype>(waiters_.size()); }

private:
  struct Waiter {
    std::coroutine_handle<> handle;
    const void* owner;
    bool* granted;
  };

  void release();
  void resumeLater(std::coroutine_handle<> handle);

  int capacity_;
  int inFlight_ = 0;
  std::deque<Waiter> waiters_;
};
