/*
 * Checks when the next refresh is due, at five-minute marks and once a day just after midnight,
 * and how long a timer must run to reach it. The calculations take the current moment and a time
 * zone, so the rows need no waiting. One test walks through the autumn clock change and feeds each
 * daily target back in, as a timer re-armed on firing would.
 */
#include "state/session/refresh_schedule.h"

#include "core/domain/time/date_time.h"

#include <QTest>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace {

TimePoint at(const char* isoUtc) {
  return DateTime::parse(QString::fromLatin1(isoUtc))->instant();
}

// Asked anew at each call, so it follows the TZ variable that initTestCase sets before the other
// tests run.
QTimeZone deviceZone() {
  return QTimeZone::systemTimeZone();
}

} // namespace

// The refresh times on the device's calendar, here Berlin's. Times are written in UTC: Berlin is UTC+1
// in winter and UTC+2 in summer, and on 2025-10-26 its clock goes from 03:00 back to 02:00.
class RefreshScheduleTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase() {
    qputenv("TZ", "Europe/Berlin");
    // Stops here if the platform did not take the variable over; the expected times below hold for
    // Berlin's calendar only.
    QCOMPARE(deviceZone().id(), QByteArray("Europe/Berlin"));
  }

  void fiveMinuteMarks_data() {
    QTest::addColumn<TimePoint>("after");
    QTest::addColumn<TimePoint>("expected");
    QTest::newRow("10:07:30.250") << at("2026-12-16T09:07:30.250Z") << at("2026-12-16T09:10:00Z");
    QTest::newRow("armed just before an exact mark: that mark")
        << at("2026-12-16T09:10:00Z") - 1us << at("2026-12-16T09:10:00Z");
    // The result lies strictly after the given moment. If the mark itself came back, a timer
    // re-armed on firing would fire again at once.
    QTest::newRow("re-armed on the mark it fired at: the next")
        << at("2026-12-16T09:10:00Z") << at("2026-12-16T09:15:00Z");
    QTest::newRow("a microsecond after a mark")
        << at("2026-12-16T09:10:00Z") + 1us << at("2026-12-16T09:15:00Z");
    QTest::newRow("into the next hour") << at("2026-12-16T09:55:00.001Z") << at("2026-12-16T10:00:00Z");
    // 00:57 UTC is 02:57 in summer time; three minutes later the clock shows 02:00 again, and that
    // instant, 01:00 UTC, is the mark.
    QTest::newRow("02:57 summer time, before the clock goes back")
        << at("2025-10-26T00:57:00Z") << at("2025-10-26T01:00:00Z");
    QTest::newRow("02:57 winter time, the repeated hour")
        << at("2025-10-26T01:57:00Z") << at("2025-10-26T02:00:00Z");
  }

  void fiveMinuteMarks() {
    QFETCH(TimePoint, after);
    QFETCH(TimePoint, expected);
    QCOMPARE(nextFiveMinuteMark(after, deviceZone()), expected);
  }

  void dailyRefresh_data() {
    QTest::addColumn<TimePoint>("after");
    QTest::addColumn<TimePoint>("expected");
    // The target is one second past midnight and keeps the fraction of the given moment: .500 goes
    // in and 00:00:01.500 comes out, which is 23:00:01.500 UTC in winter.
    QTest::newRow("15:20:10.500: 00:00:01.500 next day")
        << at("2026-12-16T14:20:10.500Z") << at("2026-12-16T23:00:01.500Z");
    QTest::newRow("re-armed on the moment it fired at: a day later")
        << at("2026-12-16T23:00:01.500Z") << at("2026-12-17T23:00:01.500Z");
    // From 00:00:01.500 in summer time to the same wall time in winter time is 25 hours; adding a
    // flat 24 would land at 23:00:01.500 on the same day.
    QTest::newRow("fired on the autumn change day: the 25-hour day is skipped whole")
        << at("2025-10-25T22:00:01.500Z") << at("2025-10-26T23:00:01.500Z");
    QTest::newRow("in the repeated hour") << at("2025-10-26T01:30:00Z") << at("2025-10-26T23:00:01Z");
    QTest::newRow("late on the autumn change day")
        << at("2025-10-26T22:30:00Z") << at("2025-10-26T23:00:01Z");
    // The clock has already moved on to UTC+2, so the coming midnight is 22:00 UTC instead of
    // 23:00.
    QTest::newRow("on the spring change day") << at("2025-03-30T10:00:00Z") << at("2025-03-30T22:00:01Z");
  }

  void dailyRefresh() {
    QFETCH(TimePoint, after);
    QFETCH(TimePoint, expected);
    QCOMPARE(nextDailyRefresh(after, deviceZone()), expected);
  }

  // Every moment of the autumn change day and the hour after it: the refresh is armed ahead, and when
  // it fires it moves on to the next day instead of firing again.
  void theAutumnChangeNeverArmsAPastOrRepeatedRefresh() {
    // A step of 433 seconds shares no factor with the 300 of a five-minute mark, so the samples
    // fall at changing distances from the marks.
    for (TimePoint now = at("2025-10-25T21:00:00Z"); now < at("2025-10-27T01:00:00Z"); now += 7min + 13s) {
      const TimePoint target = nextDailyRefresh(now, deviceZone());
      QVERIFY(target > now);
      QVERIFY(timerDelay(target, now) > 0ms);
      // The longest wait starts at midnight of the 25-hour day and ends one second after the next
      // midnight.
      QVERIFY(target - now <= std::chrono::microseconds(25h + 1s));
      const TimePoint following = nextDailyRefresh(target, deviceZone());
      QVERIFY(following - target >= std::chrono::microseconds(23h));

      const TimePoint mark = nextFiveMinuteMark(now, deviceZone());
      QVERIFY(mark > now && mark - now <= std::chrono::microseconds(5min));
    }
  }

  void timerDelays_data() {
    QTest::addColumn<std::chrono::microseconds>("ahead");
    QTest::addColumn<std::chrono::milliseconds>("expected");
    QTest::newRow("at the target") << std::chrono::microseconds(0) << 1ms;
    // The delay never drops below 1 ms, even for a target 5 seconds past.
    QTest::newRow("past the target") << std::chrono::microseconds(-5s) << 1ms;
    QTest::newRow("half a millisecond ahead") << std::chrono::microseconds(500us) << 1ms;
    // Fractions round up, 1001 microseconds to 2 ms, so the timer cannot be set to end before its
    // target.
    QTest::newRow("just over a millisecond ahead") << std::chrono::microseconds(1001us) << 2ms;
    QTest::newRow("2.5 minutes ahead") << std::chrono::microseconds(150s) << 150000ms;
  }

  void timerDelays() {
    QFETCH(std::chrono::microseconds, ahead);
    QFETCH(std::chrono::milliseconds, expected);
    const TimePoint now = at("2026-12-16T09:07:30.250Z");
    QCOMPARE(timerDelay(now + ahead, now), expected);
  }
};

QTEST_GUILESS_MAIN(RefreshScheduleTest)
#include "refresh_schedule_test.moc"
