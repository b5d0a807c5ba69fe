#pragma once

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <utility>

// The publishing rules every state holder shares. A holder derives from QObject and from
// StateHolder<Holder, State>, and declares the signal
//   void stateChanged(const State& previous, const State& current);
// state() changes at once; listeners get each change on the next turn of the event loop, in publish
// order, so no listener ever runs inside the publisher's call stack. Holders are owned by
// std::shared_ptr, and a holder coroutine starts with `auto self = shared_from_this();` so the
// holder outlives every operation it started.
template <typename Holder, typename State> class StateHolder : public std::enable_shared_from_this<Holder> {
public:
  const State& state() const { return state_; }
  bool isClosed() const { return closed_; }

  // After close() nothing is published any more, including changes still on their way.
  void close() { closed_ = true; }

protected:
  explicit StateHolder(State initial) : state_(std::move(initial)) {}

  // For a change listeners are not told of (a form field's text while it is typed).
  State& stateInPlace() { return state_; }

  // A state equal to the current one is not published; publishing after close() does nothing, so a
  // late operation result of a closed holder is dropped quietly.
  void publish(State next) {
    if (closed_ || next == state_) {
      return;
    }
    State previous = std::exchange(state_, std::move(next));
    auto* holder = static_cast<Holder*>(this);
    QMetaObject::invokeMethod(
        holder,
        [holder, previous = std::move(previous), current = state_] {
          if (!holder->closed_) {
            Q_EMIT holder->stateChanged(previous, current);
          }
        },
        Qt::QueuedConnection);
  }

private:
  State state_;
  bool closed_ = false;
};
