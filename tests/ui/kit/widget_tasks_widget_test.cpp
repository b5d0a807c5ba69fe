/*
 * Tests coroutines that wait for an answer on behalf of a widget that may be deleted meanwhile.
 * The task suspends on the signal of a Gate; the test deletes the widget or keeps it, then emits
 * the signal, and the task ends with 7 or with an exception. spawn() runs the coroutine detached,
 * and failures that no coroutine catches arrive in reported_ through the handler set in
 * initTestCase(). Results are compared only once the end mark is set.
 */
#include "ui/kit/widget_tasks.h"

#include <QCoro/QCoroSignal>

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <stdexcept>

namespace {

// Lets a task end when the test says so.
class Gate : public QObject {
  Q_OBJECT
Q_SIGNALS:
  void opened();
};

// A QCoro task runs at once up to its first co_await, so it is already listening when the test
// emits the signal. `gate` is kept as a reference and must outlive the task.
QCoro::Task<int> answerWhenOpened(Gate& gate, bool fails) {
  co_await qCoro(&gate, &Gate::opened);
  if (fails) {
    throw std::runtime_error("no answer");
  }
  co_return 7;
}

QString described(std::exception_ptr failure) {
  try {
    // Rethrowing is the way to look into an exception_ptr; it must not be null. Something other
    // than a std::exception would pass through.
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

} // namespace

// A widget's coroutine that awaits through whileAlive resumes only while the widget lives; what the
// task ended with is never lost.
class WidgetTasksTest : public QObject {
  Q_OBJECT
private:
  QStringList reported_;

  // The coroutine of a widget: it notes how it resumed.
  static QCoro::Task<> resumeOn(QWidget* widget, QCoro::Task<int> task, QStringList* log) {
    try {
      const int value = co_await whileAlive(widget, std::move(task));
      log->append(QStringLiteral("resumed %1").arg(value));
    } catch (const std::runtime_error& error) {
      // A failure caught here goes no further, which is why the row "lives, failure" expects a log
      // entry and nothing reported.
      log->append(QStringLiteral("failed: ") + QString::fromUtf8(error.what()));
    }
  }

  // Drops the value to make a Task<> of the task; a failure still passes through.
  static QCoro::Task<> ignoring(QCoro::Task<int> task) { co_await std::move(task); }

  // Marks the end of the task however it ends; spawn() still reports what it ended with.
  static QCoro::Task<> markingItsEnd(QCoro::Task<> task, bool* ended) {
    struct Mark {
      bool* ended;
      // Runs on a normal end and also when co_await throws, so a failing task does not leave the
      // test waiting until its timeout.
      ~Mark() { *ended = true; }
    } mark{ended};
    co_await std::move(task);
  }

private Q_SLOTS:
  void initTestCase() {
    setDetachedExceptionHandler([this](std::exception_ptr failure) { reported_.append(described(failure)); });
  }

  // Runs before each data row too, so a failure reported in one row is not counted in the next.
  void init() { reported_.clear(); }

  void resumesOnlyWhileTheWidgetLives_data() {
    QTest::addColumn<bool>("widgetLeaves");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("lives, value") << false << false << QStringList{"resumed 7"} << QStringList{};
    QTest::newRow("lives, failure") << false << true << QStringList{"failed: no answer"} << QStringList{};
    QTest::newRow("gone, value") << true << false << QStringList{} << QStringList{};
    // With the widget gone its coroutine cannot catch the failure, so the handler gets it; a mere
    // value, as in the row above, is dropped silently.
    QTest::newRow("gone, failure: reported") << true << true << QStringList{} << QStringList{"no answer"};
  }

  void resumesOnlyWhileTheWidgetLives() {
    QFETCH(bool, widgetLeaves);
    QFETCH(bool, fails);
    QFETCH(QStringList, log);
    QFETCH(QStringList, reported);
    Gate gate;
    auto* widget = new QWidget;
    QStringList resumed;
    bool finished = false;
    spawn(markingItsEnd(resumeOn(widget, answerWhenOpened(gate, fails), &resumed), &finished));
    if (widgetLeaves) {
      // The task is suspended at this point, so the widget goes away in the middle of the wait.
      delete widget;
    }

    Q_EMIT gate.opened();
    // Waits for the mark and not for the log, because the log stays empty in the rows where the
    // widget is gone.
    QTRY_VERIFY(finished);

    QCOMPARE(resumed, log);
    QCOMPARE(reported_, reported);
    if (!widgetLeaves) {
      delete widget;
    }
  }

  // The end step runs on the living widget however the task ended; the failure still goes on.
  void theEndStepRunsOnlyOnTheLivingWidget_data() {
    QTest::addColumn<bool>("widgetLeaves");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("lives, value") << false << false << true << QStringList{};
    // Unlike in the test above, no coroutine here catches the failure, so it is reported although
    // the widget lives.
    QTest::newRow("lives, failure") << false << true << true << QStringList{"no answer"};
    QTest::newRow("gone, value") << true << false << false << QStringList{};
    QTest::newRow("gone, failure") << true << true << false << QStringList{"no answer"};
  }

  void theEndStepRunsOnlyOnTheLivingWidget() {
    QFETCH(bool, widgetLeaves);
    QFETCH(bool, fails);
    QFETCH(bool, ended);
    QFETCH(QStringList, reported);
    Gate gate;
    auto* widget = new QWidget;
    bool endRan = false;
    bool finished = false;
    spawn(markingItsEnd(
        whileAlive(widget, ignoring(answerWhenOpened(gate, fails)), [&endRan] { endRan = true; }),
        &finished));
    if (widgetLeaves) {
      delete widget;
    }

    Q_EMIT gate.opened();
    QTRY_VERIFY(finished);

    QCOMPARE(endRan, ended);
    QCOMPARE(reported_, reported);
    // Deleted only after the wait, since the end step is expected to find the widget alive.
    if (!widgetLeaves) {
      delete widget;
    }
  }
};

QTEST_MAIN(WidgetTasksTest)
#include "widget_tasks_widget_test.moc"
