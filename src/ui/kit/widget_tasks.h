#pragma once

#include "core/async/abandoned_task.h"
#include "core/async/spawn.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

// The one way a widget's coroutine resumes after co_await: it awaits through whileAlive and never
// checks a pointer to itself. When the widget went away during the wait, the coroutine ends there
// (spawn() drops the AbandonedTask quietly), so nothing touches a deleted widget; a failure of the
// task is still reported then. Past whileAlive, the widget lives.
//   const auto result = co_await whileAlive(this, holder->verify(code));
//   spawn(whileAlive(this, operation(), [this] { setLoading(false); }));

namespace detail {
inline void resumeOwner(const QPointer<const QObject>& owner, std::exception_ptr failure) {
  if (!owner) {
    if (failure) {
      reportDetachedException(failure);
    }
    throw AbandonedTask();
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}
} // namespace detail

template <typename T> QCoro::Task<T> whileAlive(const QObject* owner, QCoro::Task<T> task) {
  const QPointer<const QObject> guard(owner);
  std::optional<T> value;
  std::exception_ptr failure;
  try {
    value.emplace(co_await std::move(task));
  } catch (const AbandonedTask&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  detail::resumeOwner(guard, failure);
  co_return std::move(*value);
}

inline QCoro::Task<> whileAlive(const QObject* owner, QCoro::Task<> task) {
  const QPointer<const QObject> guard(owner);
  std::exception_ptr failure;
  try {
    co_await std::move(task);
  } catch (const AbandonedTask&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  detail::resumeOwner(guard, failure);
}

// `ended` runs on the living owner however the task ended (a button leaves its loading state); a
// failure of the task goes on after it.
inline QCoro::Task<> whileAlive(const QObject* owner, QCoro::Task<> task, std::function<void()> ended) {
  std::exception_ptr failure;
  try {
    co_await whileAlive(owner, std::move(task));
  } catch (const AbandonedTask&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  ended();
  if (failure) {
    std::rethrow_exception(failure);
  }
}
