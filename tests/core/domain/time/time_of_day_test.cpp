/*
 * Checks how an hour and minute become an instant, either on a given day or on a weekday in the
 * week of "now". The week is taken from the calendar of the named zone, then the wall time is
 * placed on that day, moving out of a clock gap or taking the first of two occurrences. The device
 * is set to Tokyo, hours away from the zones asked for, so a result that used the device's zone by
 * mistake would show.
 */
#include "core/domain/time/time_of_day.h"
#include "core/domain/time/time_zone_lookup.h"

#include <QTest>

#include <ctime>
#include <limits>

namespace {
TimePoint at(const QString& utc) {
  return DateTime::parse(utc)->instant();
}

// A missing value becomes the text "none", so rows without a result fit the same text column as
// the others.
QString utcText(const std::optional<ZonedDateTime>& value) {
  return value ? value->toUtc().toIso8601() : QStringLiteral("none");
}

void runDeviceIn(const char* zone) {
  qputenv("TZ", zone);
  tzset();
}
} // namespace

class TimeOfDayTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // QTest calls init() before each test function and each data row, so the zone is fresh for all
  // of them.
  void init() { runDeviceIn("Asia/Tokyo"); }

  void placesOnAWeekdayOfThisWeekByCalendarDays_data() {
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Wednesday asks for Monday")
        << "2026-12-16T12:00:00Z" << 10 << 1 << "2026-12-14T09:00:00.000Z";
    QTest::newRow("Monday asks for Sunday")
        << "2026-12-14T12:00:00Z" << 10 << 7 << "2026-12-20T09:00:00.000Z";
    QTest::newRow("Sunday asks for Monday")
        << "2026-12-20T12:00:00Z" << 10 << 1 << "2026-12-14T09:00:00.000Z";
    // 22:30 UTC is Sunday 23:30 in Berlin but already Monday 07:30 in Tokyo. Going by the device
    // would land one week later, on the 27th.
    QTest::newRow("today in the zone, not on the device")
        << "2026-12-20T22:30:00Z" << 8 << 7 << "2026-12-20T07:00:00.000Z";
    QTest::newRow("over a clock change the wall time stays")
        << "2026-03-27T12:00:00Z" << 10 << 7 << "2026-03-29T08:00:00.000Z";
    QTest::newRow("inside the gap: its end")
        << "2026-03-29T12:00:00Z" << 2 << 7 << "2026-03-29T01:00:00.000Z";
    QTest::newRow("hour 25 runs into the next day")
        << "2026-12-16T12:00:00Z" << 25 << 3 << "2026-12-17T00:00:00.000Z";
    // 99999999 hours are 4166666 days and 15 hours, so the result is 15:00 in Berlin or 14:00 UTC.
    // Counted in minutes, the value no longer fits a 32-bit int.
    QTest::newRow("hour 99999999 runs on for millennia")
        << "2026-12-16T12:00:00Z" << 99999999 << 3 << "13434-11-26T14:00:00.000Z";
    // The largest int is about 245,000 years in hours; the answer is an empty optional, not a
    // wrapped date.
    QTest::newRow("hours near the int range are beyond the calendar")
        << "2026-12-16T12:00:00Z" << std::numeric_limits<int>::max() << 3 << "none";
    QTest::newRow("and so are negative ones")
        << "2026-12-16T12:00:00Z" << std::numeric_limits<int>::min() << 3 << "none";
  }

  void placesOnAWeekdayOfThisWeekByCalendarDays() {
    QFETCH(QString, now);
    QFETCH(int, hour);
    QFETCH(int, weekday);
    QFETCH(QString, expected);
    const auto placed =
        toDateTimeWithWeekday(TimeOfDay{hour, 0}, weekday, QStringLiteral("Europe/Berlin"), at(now));
    QCOMPARE(utcText(placed), expected);
    // Rows that expect "none" have no zone to look at, hence the first half of the condition.
    QVERIFY(!placed || placed->zone().id() == QByteArray("Europe/Berlin"));
  }

  void gapTimeMovesToTheFirstValidMoment() {
    const auto placed =
        TimeOfDay{2, 30}.on(QDate(2026, 3, 29), timeZoneNamed(QStringLiteral("Europe/Berlin")));
    QCOMPARE(placed->toString(), QStringLiteral("2026-03-29T03:00:00.000+02:00[Europe/Berlin]"));
  }

  void aRepeatedHourIsItsFirstOccurrence_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Berlin in autumn")
        << "Europe/Berlin" << QDate(2026, 10, 25) << 2 << "2026-10-25T00:30:00.000Z";
    QTest::newRow("New York in autumn")
        << "America/New_York" << QDate(2026, 11, 1) << 1 << "2026-11-01T05:30:00.000Z";
    // Lord Howe moves its clocks by half an hour, so 01:30 comes first at +11:00 (14:30 UTC) and
    // again at +10:30 (15:00 UTC). A fixed step of one hour would miss it.
    QTest::newRow("Lord Howe's half hour")
        << "Australia/Lord_Howe" << QDate(2026, 4, 5) << 1 << "2026-04-04T14:30:00.000Z";
  }

  void aRepeatedHourIsItsFirstOccurrence() {
    QFETCH(QString, zone);
    QFETCH(QDate, day);
    QFETCH(int, hour);
    QFETCH(QString, expected);
    QCOMPARE(utcText(TimeOfDay{hour, 30}.on(day, timeZoneNamed(zone))), expected);
  }

  // Seconds of now are dropped and its fraction is kept: 56.250123 becomes 00.250123. Calls at
  // different moments can therefore give different instants for the same time of day.
  void keepsTheFractionOfNow() {
    const auto placed = toDateTimeWithWeekday(TimeOfDay{8, 15}, 3, QStringLiteral("Europe/Berlin"),
                                              at("2026-12-16T12:34:56.250123Z"));
    QCOMPARE(utcText(placed), QStringLiteral("2026-12-16T07:15:00.250123Z"));
  }

  void withoutAZoneNameUsesTheDevicesZone() {
    const auto placed = toDateTimeWithWeekday(TimeOfDay{10, 0}, 3, std::nullopt, at("2026-12-16T12:00:00Z"));
    // 10:00 in Tokyo is 01:00 UTC.
    QCOMPARE(utcText(placed), QStringLiteral("2026-12-16T01:00:00.000Z"));
    QCOMPARE(placed->zone(), QTimeZone::systemTimeZone());
  }

  // An empty name is not the same as no name: std::nullopt selects the device's zone, while ""
  // must throw. Names have to match exactly, including case.
  void unknownZonesFail_data() {
    QTest::addColumn<QString>("zone");
    QTest::newRow("made up") << "Mars/Olympus_Mons";
    QTest::newRow("empty") << "";
    QTest::newRow("a city without its area") << "Berlin";
    QTest::newRow("a word") << "Foo";
    QTest::newRow("a POSIX rule") << "ABC3";
    QTest::newRow("another case") << "europe/berlin";
  }

  void unknownZonesFail() {
    QFETCH(QString, zone);
    QVERIFY_THROWS_EXCEPTION(UnknownTimeZone,
                             toDateTimeWithWeekday(TimeOfDay{8, 0}, 1, zone, at("2026-12-16T12:00:00Z")));
  }

  void textForm() { QCOMPARE((TimeOfDay{8, 5}).toString(), QStringLiteral("TimeOfDay(08:05)")); }
};

QTEST_APPLESS_MAIN(TimeOfDayTest)
#include "time_of_day_test.moc"
