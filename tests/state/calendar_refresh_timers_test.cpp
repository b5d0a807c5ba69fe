/*
 * Starts single refresh timers at chosen moments and counts how often they report that they are
 * due. The clock handed to CalendarRefreshTimers stands still while the event loop runs in real
 * time, so each data row fixes the calendar moment and the test waits only for the rest of the way
 * to the mark.
 */
#include "state/calendar_refresh_timers.h"

#include "core/domain/time/date_time.h"
#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

// Lets the mark travel through the QVariant columns of the data table.
Q_DECLARE_METATYPE(RefreshMark)

namespace {

// The parsed value is dereferenced unchecked, so the text has to be a valid date and time.
TimePoint at(const char* iso) {
  return DateTime::parse(QString::fromLatin1(iso))->instant();
}

} // namespace

// The terminal's refresh timers on a clock that stands still a moment before a mark, on Berlin's
// calendar: a timer is due once its mark has passed in real time, and then waits for the mark after
// it instead of coming again.
class CalendarRefreshTimersTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase() {
    // Has to come before a timer reckons a mark, since midnight depends on the zone. The check
    // below also fails where the zone's data is not installed.
    qputenv("TZ", "Europe/Berlin");
    QCOMPARE(QTimeZone::systemTimeZone().id(), QByteArray("Europe/Berlin"));
  }

  void eachTimerIsDueAtItsMark_data() {
    QTest::addColumn<RefreshMark>("mark");
    QTest::addColumn<TimePoint>("now");
    QTest::addColumn<bool>("due");
    QTest::newRow("50 ms before a 5-minute mark")
        << RefreshMark::fiveMinutes << at("2026-12-16T10:09:59.950+01:00") << true;
    QTest::newRow("on a 5-minute mark: at once")
        << RefreshMark::fiveMinutes << at("2026-12-16T10:10:00+01:00") << true;
    QTest::newRow("minutes before a 5-minute mark")
        << RefreshMark::fiveMinutes << at("2026-12-16T10:07:30+01:00") << false;
    QTest::newRow("at midnight: just after it")
        << RefreshMark::daily << at("2026-12-17T00:00:00+01:00") << true;
    // Midnight is 50 ms away, yet nothing may come within the 200 ms the test waits: the daily
    // mark lies a little after midnight. The row before it, started at midnight, is due for the
    // same reason.
    QTest::newRow("before midnight: not at the 5-minute mark")
        << RefreshMark::daily << at("2026-12-16T23:59:59.950+01:00") << false;
    QTest::newRow("100 ms before a full hour: at the hour, with the fraction it was started with")
        << RefreshMark::fullHour << at("2026-12-16T14:59:59.900+01:00") << true;
    QTest::newRow("on a half hour") << RefreshMark::fullHour << at("2026-12-16T14:30:00+01:00") << false;
  }

  void eachTimerIsDueAtItsMark() {
    QFETCH(RefreshMark, mark);
    QFETCH(TimePoint, now);
    QFETCH(bool, due);
    // The clock still reads this moment after the timer was due. A timer that reckoned its next
    // wait from the clock alone would find the same mark 50 ms ahead and be due again, which the
    // wait below would catch.
    auto clock = std::make_shared<ManualClock>(now);
    CalendarRefreshTimers timers(clock);
    const std::unique_ptr<RefreshTimer> timer = timers.start(mark);
    QSignalSpy dues(timer.get(), &RefreshTimer::due);
    if (due) {
      QTRY_COMPARE_WITH_TIMEOUT(dues.size(), 1, 5000);
    }
    QTest::qWait(200); // no second one within a while
    QCOMPARE(dues.size(), due ? 1 : 0);
  }

  void aTimerThatIsGoneIsNeverDue() {
    auto clock = std::make_shared<ManualClock>(at("2026-12-16T10:09:59.990+01:00"));
    CalendarRefreshTimers timers(clock);
    auto timer = timers.start(RefreshMark::fiveMinutes);
    bool due = false;
    QObject::connect(timer.get(), &RefreshTimer::due, [&due] { due = true; });
    // The mark is 10 ms away when the timer goes; the 100 ms wait runs the event loop well past
    // it.
    timer.reset();
    QTest::qWait(100);
    QVERIFY(!due);
  }
};

QTEST_GUILESS_MAIN(CalendarRefreshTimersTest)
#include "calendar_refresh_timers_test.moc"
