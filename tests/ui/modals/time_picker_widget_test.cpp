/*
 * Drives TimePickerDialog in a shown Navigator with synthetic wheel turns and clicks, and checks
 * the time it answers. Each case builds an Opened, whose constructor shows the dialog and whose
 * coroutine records the answer; the test then waits on the answered flag before it compares. The
 * process runs in a fixed time zone, set in main before the application exists.
 */
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/inputs/wheel_column.h"
#include "ui/modals/time_picker_dialog.h"

#include "core/async/spawn.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <ctime>

namespace {

void turnWheel(QWidget* wheel, int notches) {
  const QPointF at(wheel->width() / 2.0, wheel->height() / 2.0);
  // An angle delta of 120 is one notch. The hours turned by -2 get -240 and go from 8 to 10, the
  // minutes turned by 1 get 120 and go from 30 to 29: a positive turn lowers the value.
  QWheelEvent event(at, wheel->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(wheel, &event);
}

// Opens the picker and keeps what it answered.
struct Opened {
  Navigator navigator;
  // Needed beside the answer, which is empty both while the dialog is open and after a cancel.
  bool answered = false;
  std::optional<QTime> answer;
  TimePickerDialog* dialog = nullptr;

  explicit Opened(QTime initial) {
    navigator.resize(1280, 800);
    navigator.push(new QWidget, QStringLiteral("/"));
    navigator.show();
    // The coroutine runs up to its first suspension before spawn returns, so the dialog is
    // expected on top when the next line reads it.
    spawn(open(initial));
    dialog = qobject_cast<TimePickerDialog*>(navigator.top());
  }

  QCoro::Task<> open(QTime initial) {
    // Lives in the coroutine's frame, so it stays valid as long as show is awaited.
    const Look look;
    answer = co_await TimePickerDialog::show(navigator, look, initial);
    answered = true;
  }
};

} // namespace

class TimePickerTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theDeviceRunsInAnotherZone() {
    QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArrayLiteral("America/New_York"));
  }

  void okReturnsTheTimeTurnedTo() {
    Opened picker(QTime(8, 30, 17));
    QVERIFY(picker.dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&picker.navigator));
    QCOMPARE(picker.dialog->hours()->value(), 8);
    QCOMPARE(picker.dialog->minutes()->value(), 30);
    turnWheel(picker.dialog->hours(), -2);
    turnWheel(picker.dialog->minutes(), 1);
    QCOMPARE(picker.dialog->hours()->value(), 10);
    QCOMPARE(picker.dialog->minutes()->value(), 29);
    QTest::mouseClick(picker.dialog->okButton(), Qt::LeftButton);
    QTRY_VERIFY(picker.answered);
    QCOMPARE(picker.answer, std::optional(QTime(10, 29)));
    QCOMPARE(picker.navigator.depth(), 1);
  }

  // The wall time comes back as it was given, whatever the device's zone makes of it on any day.
  void confirmingUnchangedGivesTheSameTime_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QTime>("expected");
    QTest::newRow("a morning") << QTime(8, 0) << QTime(8, 0);
    QTest::newRow("late evening") << QTime(23, 45) << QTime(23, 45);
    // In the zone set by main, clocks jump from 2:00 to 3:00 on one day in spring, so 2:30 does
    // not exist then. A picker that went through a date and time could shift it.
    QTest::newRow("the hour a clock change skips") << QTime(2, 30) << QTime(2, 30);
    QTest::newRow("seconds dropped") << QTime(17, 5, 59) << QTime(17, 5);
  }

  void confirmingUnchangedGivesTheSameTime() {
    QFETCH(QTime, time);
    QFETCH(QTime, expected);
    Opened picker(time);
    QVERIFY(QTest::qWaitForWindowExposed(&picker.navigator));
    QTest::mouseClick(picker.dialog->okButton(), Qt::LeftButton);
    QTRY_VERIFY(picker.answered);
    QCOMPARE(picker.answer, std::optional(expected));
  }

  void cancelAndTheBarrierReturnNothing() {
    for (const bool barrier : {false, true}) {
      Opened picker(QTime(8, 0));
      QVERIFY(QTest::qWaitForWindowExposed(&picker.navigator));
      turnWheel(picker.dialog->hours(), 1);
      if (barrier) {
        // The dialog fills the route, so a point in its corner lies beside the box, on the
        // barrier.
        QTest::mouseClick(picker.dialog, Qt::LeftButton, {}, QPoint(5, 5));
      } else {
        QTest::mouseClick(picker.dialog->cancelButton(), Qt::LeftButton);
      }
      QTRY_VERIFY(picker.answered);
      QCOMPARE(picker.answer, std::nullopt);
    }
  }
};

// Written out instead of QTEST_MAIN, because the zone has to be in the environment before
// QApplication starts.
int main(int argc, char** argv) {
  // The device's zone differs from the panel's: the picker must not mix them up.
  qputenv("TZ", "America/New_York");
  // Makes the C library take over the changed TZ.
  tzset();
  QApplication app(argc, argv);
  TimePickerTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "time_picker_widget_test.moc"
