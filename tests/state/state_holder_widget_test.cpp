/*
 * Exercises StateHolder through a small QObject holder whose state is a number and a label. The
 * tests publish with set(), turn the event loop, and compare what state() says at once with what
 * stateChanged brings later. Together they pin down the order of deliveries, the dropping of equal
 * states, and what becomes of a pending delivery when a listener goes, the holder is closed or the
 * holder itself is destroyed.
 */
#include "state/state_holder.h"

#include "core/async/spawn.h"
#include "support/event_loop.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {
struct CounterState {
  int value = 0;
  QString label;
  // Compares number and label together, so {1, "A"} and {1, ""} are different states.
  bool operator==(const CounterState&) const = default;
};
} // namespace

class CounterHolder : public QObject, public StateHolder<CounterHolder, CounterState> {
  Q_OBJECT
public:
  CounterHolder() : StateHolder(CounterState{}) {}
  void set(int value, QString label = {}) { publish({value, std::move(label)}); }

  // Publishes after a pause, the way an operation publishes its answer.
  QCoro::Task<> setLater(int value) {
    // The coroutine's frame shares ownership across the pause, so set() below still has a live
    // object if the caller has let go meanwhile. shared_from_this() needs a holder that a
    // shared_ptr already owns, hence make_shared in the tests.
    auto self = shared_from_this();
    QTimer timer;
    timer.start(5);
    co_await timer;
    set(value);
  }

Q_SIGNALS:
  void stateChanged(const CounterState& previous, const CounterState& current);
};

class StateHolderTest : public QObject {
  Q_OBJECT
private:
  using Delivery = std::pair<CounterState, CounterState>;

  static void record(CounterHolder& holder, QObject* context, QList<Delivery>& into) {
    // The connection lasts as long as the context object. The list is captured by reference, so it
    // must still exist whenever a delivery arrives.
    QObject::connect(&holder, &CounterHolder::stateChanged, context,
                     [&into](const CounterState& previous, const CounterState& current) {
                       into.append({previous, current});
                     });
  }

private Q_SLOTS:
  void stateChangesAtOnceButListenersHearOnTheNextTurn() {
    auto holder = std::make_shared<CounterHolder>();
    QList<Delivery> deliveries;
    record(*holder, this, deliveries);

    holder->set(1);
    QCOMPARE(holder->state().value, 1);
    QVERIFY(deliveries.isEmpty());

    QTRY_COMPARE(deliveries.size(), 1);
    QCOMPARE(deliveries[0].first.value, 0);
    QCOMPARE(deliveries[0].second.value, 1);
  }

  void equalStatesAreNotPublishedAndOrderIsKept() {
    auto holder = std::make_shared<CounterHolder>();
    QList<Delivery> deliveries;
    record(*holder, this, deliveries);

    // From {0, ""} the first call leads to {1, "A"}, the second changes nothing, the third leads
    // to {2, "B"}: three calls, two deliveries.
    holder->set(1, "A");
    holder->set(1, "A");
    holder->set(2, "B");

    QTRY_COMPARE(deliveries.size(), 2);
    QCOMPARE(deliveries[0].first, CounterState{});
    QCOMPARE(deliveries[0].second, (CounterState{1, "A"}));
    // Each delivery carries its own values, not the holder's latest state.
    QCOMPARE(deliveries[1].first, (CounterState{1, "A"}));
    QCOMPARE(deliveries[1].second, (CounterState{2, "B"}));
  }

  void listenerDestroyingItsWidgetDuringDeliveryIsSafe() {
    auto holder = std::make_shared<CounterHolder>();
    QPointer<QWidget> page = new QWidget;
    QList<Delivery> later;
    // The page is the connection's context, so deleting it also ends this connection: the second
    // delivery reaches only the list. The recorder is connected afterwards and is therefore called
    // after the deletion.
    QObject::connect(holder.get(), &CounterHolder::stateChanged, page.data(),
                     [&page](const CounterState&, const CounterState&) { delete page.data(); });
    record(*holder, this, later);

    holder->set(1);
    holder->set(2);
    QTRY_COMPARE(later.size(), 2);
    QVERIFY(page.isNull());
  }

  void nothingIsDeliveredAfterClose() {
    auto holder = std::make_shared<CounterHolder>();
    QList<Delivery> deliveries;
    record(*holder, this, deliveries);

    // This delivery is still queued when close() comes, so the test covers a change made before
    // closing as well as one made after it.
    holder->set(1);
    holder->close();
    holder->set(2);
    deliverQueuedEvents();

    QVERIFY(deliveries.isEmpty());
    QCOMPARE(holder->state().value, 1);
    QVERIFY(holder->isClosed());
  }

  void holderOutlivesTheOperationItStarted() {
    auto holder = std::make_shared<CounterHolder>();
    std::weak_ptr<CounterHolder> watcher = holder;
    // A QCoro task runs up to its first suspension when it is called, so the frame already shares
    // the holder before reset() drops the test's pointer. The holder goes when the 5 ms timer has
    // fired and the frame ends.
    spawn(holder->setLater(7));
    holder.reset(); // the page that owned it is gone

    QVERIFY(!watcher.expired());
    QTRY_VERIFY(watcher.expired());
  }

  void pendingDeliveryOfDestroyedHolderIsDropped() {
    auto holder = std::make_shared<CounterHolder>();
    holder->set(1);
    holder.reset();
    deliverQueuedEvents(); // must not touch the destroyed holder
  }
};

QTEST_MAIN(StateHolderTest)
#include "state_holder_widget_test.moc"
