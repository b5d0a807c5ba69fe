/*
 * Checks the helpers that show an instant in a named zone or the device's zone, round it up to a
 * mark, cut it to its day, compare days and move within a week. They work on the wall clock and
 * calendar of the value's own zone and turn the result back into an instant, so clock changes are
 * the hard cases. The whole class is run under a zone east and a zone west of UTC: texts ending in
 * Z fix an instant, while texts without it mean device time and shift with the run. A test that
 * changes the device zone must put it back, because the later ones share it.
 */
#include "core/domain/time/date_time_utils.h"
#include "core/domain/time/local_time_zone_name.h"
#include "core/domain/time/time_zone_lookup.h"

#include "support/test_dates.h"

#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;
using namespace std::chrono;

namespace {
// The environment variable alone is not enough: tzset() makes the C library read it again.
void useDeviceZone(const QByteArray& zone) {
  qputenv("TZ", zone);
  tzset();
}
} // namespace

// Runs once for every device zone in main(): results in named zones must not depend on it, and device
// times must follow it.
class DateTimeUtilsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // The fraction is left out when zero, has three digits for whole milliseconds and six otherwise.
  // This differs from DateTime::toIso8601(), which writes .000 for whole seconds. The offset is
  // always numeric here, so UTC ends in +00:00.
  void isoTextWithTheZonesOffset_data() {
    QTest::addColumn<DateTime>("value");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole seconds") << at(u"2024-03-05T13:30:00Z"_s) << "Europe/Berlin"
                                   << "2024-03-05T14:30:00+01:00";
    QTest::newRow("milliseconds") << at(u"2024-03-05T13:30:00.25Z"_s) << "Europe/Berlin"
                                  << "2024-03-05T14:30:00.250+01:00";
    QTest::newRow("microseconds only") << at(u"2024-03-05T13:30:00.000123Z"_s) << "Europe/Berlin"
                                       << "2024-03-05T14:30:00.000123+01:00";
    QTest::newRow("both") << at(u"2024-03-05T13:30:00.250123Z"_s) << "Europe/Berlin"
                          << "2024-03-05T14:30:00.250123+01:00";
    QTest::newRow("summer time") << at(u"2024-07-05T12:00:00Z"_s) << "Europe/Berlin"
                                 << "2024-07-05T14:00:00+02:00";
    QTest::newRow("UTC is no Z") << at(u"2024-03-05T13:30:00Z"_s) << "UTC"
                                 << "2024-03-05T13:30:00+00:00";
    QTest::newRow("a zone the database has but does not list") << at(u"2024-03-05T13:30:00Z"_s) << "Etc/UTC"
                                                               << "2024-03-05T13:30:00+00:00";
    // 03:30 UTC minus five hours is 22:30 of the previous day, so the date has to be taken after
    // the shift, not before.
    QTest::newRow("negative, day before") << at(u"2024-03-05T03:30:00Z"_s) << "America/New_York"
                                          << "2024-03-04T22:30:00-05:00";
    QTest::newRow("half hours") << at(u"2024-03-05T13:30:00Z"_s) << "Asia/Kolkata"
                                << "2024-03-05T19:00:00+05:30";
    QTest::newRow("negative half hours") << at(u"2024-03-05T13:30:00Z"_s) << "America/St_Johns"
                                         << "2024-03-05T10:00:00-03:30";
    QTest::newRow("a device value, same instant")
        << at(u"2024-03-05T13:30:00Z"_s).toLocal() << "Europe/Berlin"
        << "2024-03-05T14:30:00+01:00";
  }

  void isoTextWithTheZonesOffset() {
    QFETCH(DateTime, value);
    QFETCH(QString, zone);
    QFETCH(QString, text);
    QCOMPARE(toIso8601TimezonedString(value, zone), text);
  }

  void unknownZonesFail() {
    const DateTime now = at(u"2024-03-05T13:30:00Z"_s);
    QVERIFY_THROWS_EXCEPTION(UnknownTimeZone, toIso8601TimezonedString(now, u"Mars/Olympus"_s));
    // An empty name is an unknown zone and throws; the device's zone is asked for with
    // std::nullopt. The leading :: is needed because the test slots share the names of the free
    // functions and would hide them.
    QVERIFY_THROWS_EXCEPTION(UnknownTimeZone, ::toTimezoneLocal(now, u""_s));
  }

  void toTimezoneLocal() {
    // 23:30 UTC is 00:30 on the next day in Berlin, so date and time must both come from the zone.
    const DateTime instant = at(u"2024-03-05T23:30:00.000123Z"_s);
    const auto berlin = ::toTimezoneLocal(instant, u"Europe/Berlin"_s);
    QCOMPARE(berlin.date(), QDate(2024, 3, 6));
    QCOMPARE(berlin.time(), QTime(0, 30));
    // QTime stops at milliseconds, so the remaining 123 microseconds are kept beside it and have
    // to be checked separately.
    QCOMPARE(berlin.subMillisecondMicros(), 123);
    QCOMPARE(berlin.instant(), instant.instant());

    const auto device = ::toTimezoneLocal(instant, std::nullopt);
    QCOMPARE(device.zone(), QTimeZone::systemTimeZone());
    QCOMPARE(device.instant(), instant.instant());
    QCOMPARE(device.toQDateTime().time(), instant.toLocal().toQDateTime().time());
  }

  // Rounding goes up to the next five-minute mark, not to the nearest: one microsecond past 10:05
  // gives 10:10. A value exactly on a mark stays where it is.
  void roundToInterval_data() {
    QTest::addColumn<DateTime>("value");
    QTest::addColumn<DateTime>("rounded");
    QTest::newRow("on a mark") << at(u"2026-12-16T10:05:00Z"_s) << at(u"2026-12-16T10:05:00Z"_s);
    QTest::newRow("a microsecond after")
        << at(u"2026-12-16T10:05:00.000001Z"_s) << at(u"2026-12-16T10:10:00Z"_s);
    QTest::newRow("a microsecond before")
        << at(u"2026-12-16T10:04:59.999999Z"_s) << at(u"2026-12-16T10:05:00Z"_s);
    QTest::newRow("half past two") << at(u"2026-12-16T10:02:30Z"_s) << at(u"2026-12-16T10:05:00Z"_s);
    QTest::newRow("over the hour") << at(u"2026-12-16T10:55:00.001Z"_s) << at(u"2026-12-16T11:00:00Z"_s);
    // 23:57:10.5 rounds to 24:00, which has to carry into the next day.
    QTest::newRow("over midnight, device time")
        << at(u"2026-12-16T23:57:10.5"_s) << at(u"2026-12-17T00:00:00"_s);
    QTest::newRow("device time on a mark") << at(u"2026-12-16T09:00:00"_s) << at(u"2026-12-16T09:00:00"_s);
  }

  void roundToInterval() {
    QFETCH(DateTime, value);
    QFETCH(DateTime, rounded);
    QCOMPARE(::roundToInterval(value), rounded);
  }

  void roundsOnTheWallClockOfTheZone() {
    // The marks are those of the zone's own clock, whatever the device's zone.
    const auto kolkata = inZone(u"2026-12-16T04:32:00Z"_s, "Asia/Kolkata"); // 10:02 there
    const auto rounded = ::roundToInterval(kolkata);
    QCOMPARE(rounded.time(), QTime(10, 5));
    QCOMPARE(rounded, inZone(u"2026-12-16T04:35:00Z"_s, "Asia/Kolkata"));
  }

  // Hours, minutes and seconds are cleared, but the fraction below a second stays: 10:23:45.678
  // becomes 00:00:00.678. Two values of one day can therefore differ after dateOnly(); use
  // isSameDayAs() to compare days.
  void dateOnly_data() {
    QTest::addColumn<DateTime>("value");
    QTest::addColumn<DateTime>("start");
    QTest::newRow("device time keeps its fraction")
        << at(u"2026-12-16T10:23:45.678"_s) << at(u"2026-12-16T00:00:00.678"_s);
    QTest::newRow("device time, microseconds")
        << at(u"2026-07-01T23:59:59.000042"_s) << at(u"2026-07-01T00:00:00.000042"_s);
    // 01:00 UTC is still the 15th in New York, so cutting on the device's calendar would give the
    // wrong day in that run.
    QTest::newRow("UTC on its own calendar")
        << at(u"2026-12-16T01:00:00Z"_s) << at(u"2026-12-16T00:00:00Z"_s);
  }

  void dateOnly() {
    QFETCH(DateTime, value);
    QFETCH(DateTime, start);
    QCOMPARE(::dateOnly(value), start);
  }

  void dateOnlyOnADayWithoutMidnight() {
    // Chile moved its clocks from 24:00 to 01:00 on 2024-09-08: that day starts at 01:00 (-03:00).
    const auto noon = inZone(u"2024-09-08T16:00:00.5Z"_s, "America/Santiago");
    const auto start = ::dateOnly(noon);
    QCOMPARE(start.date(), QDate(2024, 9, 8));
    // The missing midnight moves to the end of the gap and the half second is added there:
    // 01:00:00.5 at -03:00 is 04:00:00.5 UTC.
    QCOMPARE(start.time(), QTime(1, 0, 0, 500));
    QCOMPARE(start.instant(), at(u"2024-09-08T04:00:00.5Z"_s).instant());
  }

  void isSameDayAs_data() {
    QTest::addColumn<ZonedDateTime>("value");
    QTest::addColumn<ZonedDateTime>("other");
    QTest::addColumn<bool>("same");
    QTest::newRow("same day") << onOwnCalendar(at(u"2026-12-16T00:00:00Z"_s))
                              << onOwnCalendar(at(u"2026-12-16T23:59:59Z"_s)) << true;
    QTest::newRow("next day") << onOwnCalendar(at(u"2026-12-16T23:59:59Z"_s))
                              << onOwnCalendar(at(u"2026-12-17T00:00:00Z"_s)) << false;
    // 23:30 UTC is the 16th in UTC but 00:30 on the 17th in Berlin, so even one instant can lie on
    // two days.
    QTest::newRow("one instant, each on its own calendar")
        << onOwnCalendar(at(u"2026-12-16T23:30:00Z"_s)) << inZone(u"2026-12-16T23:30:00Z"_s, "Europe/Berlin")
        << false;
    // 00:30 in Berlin and 13:00 in Tokyo both fall on the 17th; neither value is converted to the
    // zone of the other.
    QTest::newRow("different instants, same day in their zones")
        << inZone(u"2026-12-16T23:30:00Z"_s, "Europe/Berlin")
        << inZone(u"2026-12-17T04:00:00Z"_s, "Asia/Tokyo") << true;
  }

  void isSameDayAs() {
    QFETCH(ZonedDateTime, value);
    QFETCH(ZonedDateTime, other);
    QFETCH(bool, same);
    QCOMPARE(::isSameDayAs(value, other), same);
  }

  // Weekdays count from 1 for Monday to 7 for Sunday, and the result stays in the Monday-to-Sunday
  // week of the value, whatever the name suggests. Sunday to Monday moves 1 - 7 = -6 days, back to
  // the 14th, although the 21st is just one day away.
  void nearestDayOfWeek_data() {
    QTest::addColumn<DateTime>("value");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<DateTime>("result");
    QTest::newRow("Monday to Sunday")
        << at(u"2026-12-14T09:30:00.000007"_s) << 7 << at(u"2026-12-20T09:30:00.000007"_s);
    QTest::newRow("Sunday to Monday") << at(u"2026-12-20T09:30:00"_s) << 1 << at(u"2026-12-14T09:30:00"_s);
    QTest::newRow("Wednesday to Monday") << at(u"2026-12-16T09:30:00"_s) << 1 << at(u"2026-12-14T09:30:00"_s);
    QTest::newRow("same day") << at(u"2026-12-16T09:30:00"_s) << 3 << at(u"2026-12-16T09:30:00"_s);
    // The clocks change on these Sundays in Berlin and in New York: the wall time stays.
    QTest::newRow("European DST week") << at(u"2026-03-25T10:15:00"_s) << 7 << at(u"2026-03-29T10:15:00"_s);
    QTest::newRow("American DST week") << at(u"2026-03-04T10:15:00"_s) << 7 << at(u"2026-03-08T10:15:00"_s);
    // Six calendar days back from 23:00 on the 25th is 23:00 on the 19th. Taking off 144 hours
    // instead would give 00:00 on the 20th in Berlin, a Tuesday, because the 25th has 25 hours
    // there.
    QTest::newRow("European autumn week")
        << at(u"2026-10-25T23:00:00"_s) << 1 << at(u"2026-10-19T23:00:00"_s);
  }

  void nearestDayOfWeek() {
    QFETCH(DateTime, value);
    QFETCH(int, weekday);
    QFETCH(DateTime, result);
    QCOMPARE(::nearestDayOfWeek(value, weekday), result);
  }

  void nearestDayOfWeekIntoAClockGap() {
    // 02:30 does not exist on 2026-03-29 in Berlin: the first valid moment after the gap is 03:00.
    const auto wednesday = inZone(u"2026-03-25T01:30:00.25Z"_s, "Europe/Berlin");
    // The start is 02:30:00.25 in Berlin, four days before the gap. The minutes give way to the
    // gap's end but the fraction stays, so the result is 03:00:00.25 and not 03:30.
    const auto sunday = ::nearestDayOfWeek(wednesday, 7);
    QCOMPARE(sunday.date(), QDate(2026, 3, 29));
    QCOMPARE(sunday.time(), QTime(3, 0, 0, 250));
    QCOMPARE(sunday.instant(), at(u"2026-03-29T01:00:00.25Z"_s).instant());
  }

  void localZoneName() {
    const QByteArray saved = qgetenv("TZ");
    useDeviceZone("Europe/Kiev");
    const QString kyiv = getLocalTimezoneName();
    useDeviceZone("Asia/Tokyo");
    const QString tokyo = getLocalTimezoneName();
    // The zone is restored before the first comparison, because a failing QCOMPARE returns at once
    // and would leave the later tests in Tokyo.
    useDeviceZone(saved);
    // Zones that were renamed are reported by their newer name, here Kyiv for a device set to
    // Kiev.
    QCOMPARE(kyiv, u"Europe/Kyiv"_s);
    QCOMPARE(tokyo, u"Asia/Tokyo"_s);
    // Asked again after the switch back, the name must follow the device and not a value
    // remembered from an earlier call.
    QCOMPARE(getLocalTimezoneName(), QString::fromUtf8(saved));
  }
};

int main(int argc, char** argv) {
  int failures = 0;
  for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
    // The zone has to be set before qExec(), since the data functions build device times when they
    // run.
    useDeviceZone(zone);
    qInfo("Device zone %s", zone);
    DateTimeUtilsTest test;
    // Failures of both runs are added up, so the exit code is zero only when the tests pass in
    // both zones.
    failures += QTest::qExec(&test, argc, argv);
  }
  return failures;
}

#include "date_time_utils_test.moc"
