#pragma once

#include "core/async/abandoned_task.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

// Receives what a detached task ended with. The crash reporter installs itself here at start-up;
// until then exceptions are logged.
using DetachedExceptionHandler = std::function<void(std::exception_ptr)>;
void setDetachedExceptionHandler(DetachedExceptionHandler handler);
void reportDetachedException(std::exception_ptr error);

namespace detail {
template <typename T> QCoro::Task<> awaitDetached(QCoro::Task<T> task) {
  try {
    co_await std::move(task);
  } catch (const AbandonedTask&) {
    // Its owner is gone: nothing is left to tell.
  } catch (...) {
    reportDetachedException(std::current_exception());
  }
}
} // namespace detail

// Starts a task without awaiting it. A dropped QCoro task would swallow its exception; this one
// hands it to the detached-exception handler instead.
template <typename T> void spawn(QCoro::Task<T> task) {
  detail::awaitDetached(std::move(task));
}
