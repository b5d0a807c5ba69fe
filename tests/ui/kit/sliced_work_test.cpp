#include "ui/kit/sliced_work.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

using namespace std::chrono_literals;

namespace {

// Steps of about a millisecond each that keep their own count, as a list's builder keeps its place;
// `done` tells it. Done after `total`.
SlicedWork::Step countedSteps(int& done, int total) {
  return [&done, total, taken = 0]() mutable {
    QThread::usleep(1000);
    done = ++taken;
    return taken < total;
  };
}

} // namespace

class SlicedWorkTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void shortWorkIsDoneBeforeStartReturns() {
    SlicedWork work(50ms);
    int done = 0;
    work.start(countedSteps(done, 3));
    QCOMPARE(done, 3);
    QVERIFY(!work.isRunning());
  }

  // Each slice keeps to its budget, with the event loop turning between slices, until all is done.
  void longWorkIsSplitIntoSlicesThatLetTheEventLoopTurn() {
    SlicedWork work(4ms);
    int done = 0;
    int turns = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
    turn.start(0);
    work.start(countedSteps(done, 60));
    QVERIFY(done < 60);
    QVERIFY(work.isRunning());
    QTRY_COMPARE(done, 60);
    QVERIFY(!work.isRunning());
    QVERIFY2(turns >= 5, qPrintable(QString::number(turns)));
  }

  void newWorkDropsWhatIsLeftOfTheOld() {
    SlicedWork work(2ms);
    int old = 0;
    int fresh = 0;
    work.start(countedSteps(old, 1000));
    const int oldDone = old;
    work.start(countedSteps(fresh, 20));
    QTRY_COMPARE(fresh, 20);
    QCoreApplication::processEvents();
    QCOMPARE(old, oldDone);
  }

  // A step may replace the work it belongs to; the old step runs no more.
  void aStepThatStartsOtherWorkEndsItsOwn() {
    SlicedWork work(50ms);
    int replaced = 0;
    int fresh = 0;
    work.start([&] {
      ++replaced;
      work.start(countedSteps(fresh, 5));
      return true;
    });
    QTRY_COMPARE(fresh, 5);
    QCOMPARE(replaced, 1);
    QVERIFY(!work.isRunning());
  }

  void stoppedWorkTakesNoFurtherStep() {
    SlicedWork work(2ms);
    int done = 0;
    work.start(countedSteps(done, 1000));
    work.stop();
    const int stoppedAt = done;
    QTest::qWait(20);
    QCOMPARE(done, stoppedAt);
  }
};

QTEST_GUILESS_MAIN(SlicedWorkTest)
#include "sliced_work_test.moc"
