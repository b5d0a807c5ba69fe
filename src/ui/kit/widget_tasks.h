#pragma once

#include "core/async/abandoned_task.h"

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

// Awaits the task for a widget's coroutine and gives its value only while the widget lives: when the
// widget went away during the wait, the coroutine ends there (spawn() drops the AbandonedTask quietly),
// so no page touches itself after it was deleted.
//   const auto result = co_await whileAlive(this, holder->verify(code));
template <typename T> QCoro::Task<T> whileAlive(const QWidget* widget, QCoro::Task<T> task) {
  const QPointer<const QWidget> guard(widget);
  T value = co_await std::move(task);
  if (!guard) {
    throw AbandonedTask();
  }
  co_return value;
}

inline QCoro::Task<> whileAlive(const QWidget* widget, QCoro::Task<> task) {
  const QPointer<const QWidget> guard(widget);
  co_await std::move(task);
  if (!guard) {
    throw AbandonedTask();
  }
}
