/*
 * Checks the order in which coroutines get the lock, and its handover on release. holdFor() takes
 * the lock, notes its id and keeps the lock for a while; acquire() passes the guard out, so that
 * the test itself decides when to release.
 */
#include "core/async/async_mutex.h"
#include "core/async/spawn.h"
#include "support/event_loop.h"

#include <QCoro/QCoroTimer>
#include <QTest>

using namespace std::chrono_literals;

class AsyncMutexTest : public QObject {
  Q_OBJECT
private:
  // The id is noted only once the lock is held, so order lists the holders as they got it. Mutex
  // and list are references and must outlive the task.
  static QCoro::Task<> holdFor(AsyncMutex& mutex, QList<int>& order, int id, std::chrono::milliseconds hold) {
    auto guard = co_await mutex.lock();
    order.append(id);
    if (hold > 0ms) {
      QTimer timer;
      timer.start(hold);
      co_await timer;
    }
  }

  static QCoro::Task<> acquire(AsyncMutex& mutex, AsyncMutex::Guard& into) { into = co_await mutex.lock(); }

private Q_SLOTS:
  void waitersResumeInArrivalOrder() {
    AsyncMutex mutex;
    QList<int> order;
    // The first holder keeps the lock longest, so a lock that let the quickest in first would show.
    auto first = holdFor(mutex, order, 1, 30ms);
    auto second = holdFor(mutex, order, 2, 1ms);
    auto third = holdFor(mutex, order, 3, 1ms);
    auto fourth = holdFor(mutex, order, 4, 1ms);

    QVERIFY(waitForTask(fourth));
    QCOMPARE(order, (QList<int>{1, 2, 3, 4}));
    // The guard goes with the coroutine's locals, before the task counts as finished, so the lock
    // is already free here.
    QVERIFY(!mutex.isLocked());
  }

  void unlockDoesNotResumeTheNextWaiterInsideItsOwnCall() {
    AsyncMutex mutex;
    QList<int> order;
    auto guard = std::make_unique<AsyncMutex::Guard>();
    auto holder = acquire(mutex, *guard);
    // A free lock is taken without suspending, so the guard is filled before the waiter queues.
    QVERIFY(holder.isReady());
    auto waiter = holdFor(mutex, order, 2, 0ms);

    guard.reset();
    // A waiter resumed inside the release would already have added its 2.
    QVERIFY(order.isEmpty());
    QVERIFY(mutex.isLocked()); // handed over, not released: nobody can slip in before the waiter
    QVERIFY(waitForTask(waiter));
    QCOMPARE(order, QList<int>{2});
  }

  void aLongQueueDoesNotGrowTheStack() {
    AsyncMutex mutex;
    QList<int> order;
    std::vector<QCoro::Task<>> tasks;
    for (int i = 0; i < 10000; ++i) {
      tasks.push_back(holdFor(mutex, order, i, 0ms));
    }
    QVERIFY(waitForTask(tasks.back(), 60s));
    QCOMPARE(order.size(), 10000);
    QCOMPARE(order.last(), 9999);
  }
};

QTEST_GUILESS_MAIN(AsyncMutexTest)
#include "async_mutex_test.moc"
