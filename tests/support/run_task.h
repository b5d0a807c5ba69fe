#pragma once

#include "support/event_loop.h"

#include <exception>
#include <optional>
#include <stdexcept>

// Runs the event loop until the task is done and gives its value (or rethrows its exception). A task
// that does not finish in time aborts the test program, since it may still use this frame.
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  std::optional<T> value;
  std::exception_ptr error;
  auto collect = [](QCoro::Task<T> inner, std::optional<T>& out,
                    std::exception_ptr& failure) -> QCoro::Task<> {
    try {
      out.emplace(co_await std::move(inner));
    } catch (...) {
      failure = std::current_exception();
    }
  };
  auto collector = collect(std::move(task), value, error);
  if (!waitForTask(collector, limit)) {
    qFatal("a task did not finish in time");
  }
  if (error) {
    std::rethrow_exception(error);
  }
  return std::move(*value);
}

// The same for a task without a value.
inline void runTask(QCoro::Task<> task, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  std::exception_ptr error;
  auto collect = [](QCoro::Task<> inner, std::exception_ptr& failure) -> QCoro::Task<> {
    try {
      co_await std::move(inner);
    } catch (...) {
      failure = std::current_exception();
    }
  };
  auto collector = collect(std::move(task), error);
  if (!waitForTask(collector, limit)) {
    qFatal("a task did not finish in time");
  }
  if (error) {
    std::rethrow_exception(error);
  }
}
