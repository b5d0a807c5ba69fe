#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTest>

#include <chrono>

// Runs the event loop until the task has finished or the limit has passed; the test, not the product,
// is the only place that spins a loop like this.
template <typename T>
bool waitForTask(const QCoro::Task<T>& task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  return QTest::qWaitFor([&task] { return task.isReady(); }, static_cast<int>(limit.count()));
}

// Delivers what is already queued, such as a holder's published states, without letting time pass: a
// test that shows nothing was queued needs no wait.
inline void deliverQueuedEvents() {
  QCoreApplication::sendPostedEvents();
}
