/*
 * Computes a panel's start and end instants for the day of a given moment and compares them in
 * UTC. Each case runs under two device time zones, set through the TZ environment variable, so a
 * result that leaned on the device's zone would differ between them. A second test covers the
 * inputs for which one or both instants are empty.
 */
#include "core/domain/display_panel/display_panel.h"

#include <QTest>

#include <ctime>
#include <limits>

// The working hours are the panel's: the same answers whatever zone the device itself runs in.
namespace {
// The two zones lie on either side of UTC: at 2026-12-14T22:30Z it is already the 15th in Tokyo
// but still the 14th in Los Angeles.
const char* const kDeviceZones[] = {"Asia/Tokyo", "America/Los_Angeles"};

TimePoint at(const QString& utc) {
  return DateTime::parse(utc)->instant();
}

DisplayPanel panelIn(const QString& zone, std::optional<TimeOfDay> from, std::optional<TimeOfDay> to) {
  DisplayPanel panel;
  panel.id = QStringLiteral("p1");
  panel.timezone = zone;
  panel.activeFrom = from;
  panel.activeTo = to;
  return panel;
}

QString utcText(const std::optional<ZonedDateTime>& value) {
  return value ? value->toUtc().toIso8601() : QStringLiteral("none");
}
} // namespace

class WorkingHoursTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void todaysHoursInThePanelsZone_data() {
    QTest::addColumn<QByteArray>("deviceZone");
    QTest::addColumn<QString>("panelZone");
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("fromHour");
    QTest::addColumn<int>("fromMinute");
    QTest::addColumn<int>("toHour");
    QTest::addColumn<QString>("expectedFrom");
    QTest::addColumn<QString>("expectedTo");

    struct Case {
      const char* name;
      const char* panelZone;
      const char* now;
      int fromHour, fromMinute, toHour;
      const char* from;
      const char* to;
    };
    // The calendar day is the panel's, and an end not later than the start falls on the next day.
    // At 03:00Z on 15 December it is still 22:00 on the 14th in New York, so 08:00 to 17:00 gives
    // 13:00Z to 22:00Z on the 14th. The start 02:30 on 29 March does not exist in Berlin and moves
    // to 01:00Z, which is 03:00 summer time. From 22:00 to 06:00 the spring night lasts 7 hours
    // and the autumn one 9.
    const Case cases[] = {
        {"same day", "Europe/Berlin", "2026-12-14T22:30:00Z", 8, 0, 17, "2026-12-14T07:00:00.000Z",
         "2026-12-14T16:00:00.000Z"},
        {"over midnight", "Europe/Berlin", "2026-12-14T11:00:00Z", 22, 0, 6, "2026-12-14T21:00:00.000Z",
         "2026-12-15T05:00:00.000Z"},
        {"start equals end", "Europe/Berlin", "2026-12-14T11:00:00Z", 9, 0, 9, "2026-12-14T08:00:00.000Z",
         "2026-12-15T08:00:00.000Z"},
        {"panel late on Sunday", "Europe/Berlin", "2026-12-20T22:30:00Z", 8, 0, 17,
         "2026-12-20T07:00:00.000Z", "2026-12-20T16:00:00.000Z"},
        {"panel early on Monday", "Europe/Berlin", "2026-12-21T00:30:00Z", 8, 0, 17,
         "2026-12-21T07:00:00.000Z", "2026-12-21T16:00:00.000Z"},
        {"start in the spring gap", "Europe/Berlin", "2026-03-29T10:00:00Z", 2, 30, 18,
         "2026-03-29T01:00:00.000Z", "2026-03-29T16:00:00.000Z"},
        {"night over the spring change", "Europe/Berlin", "2026-03-28T11:00:00Z", 22, 0, 6,
         "2026-03-28T21:00:00.000Z", "2026-03-29T04:00:00.000Z"},
        {"night over the autumn change", "Europe/Berlin", "2026-10-24T10:00:00Z", 22, 0, 6,
         "2026-10-24T20:00:00.000Z", "2026-10-25T05:00:00.000Z"},
        {"panel west of UTC", "America/New_York", "2026-12-15T03:00:00Z", 8, 0, 17,
         "2026-12-14T13:00:00.000Z", "2026-12-14T22:00:00.000Z"},
        {"a zone without a slash", "CET", "2026-12-14T11:00:00Z", 8, 0, 17, "2026-12-14T07:00:00.000Z",
         "2026-12-14T16:00:00.000Z"},
        {"a zone named as a rule", "EST5EDT", "2026-12-15T03:00:00Z", 8, 0, 17, "2026-12-14T13:00:00.000Z",
         "2026-12-14T22:00:00.000Z"},
    };
    for (const auto deviceZone : kDeviceZones) {
      for (const auto& c : cases) {
        QTest::addRow("%s, device in %s", c.name, deviceZone)
            << QByteArray(deviceZone) << c.panelZone << c.now << c.fromHour << c.fromMinute << c.toHour
            << c.from << c.to;
      }
    }
  }

  void todaysHoursInThePanelsZone() {
    QFETCH(QByteArray, deviceZone);
    QFETCH(QString, panelZone);
    QFETCH(QString, now);
    QFETCH(int, fromHour);
    QFETCH(int, fromMinute);
    QFETCH(int, toHour);
    QFETCH(QString, expectedFrom);
    QFETCH(QString, expectedTo);
    // tzset makes the C library take over the new TZ before any date is computed. The setting is
    // process-wide and is not restored, so the next slot runs with the zone of the last row.
    qputenv("TZ", deviceZone);
    tzset();

    const auto panel = panelIn(panelZone, TimeOfDay{fromHour, fromMinute}, TimeOfDay{toHour, 0});
    const auto from = panel.activeFromDate(at(now));
    QCOMPARE(utcText(from), expectedFrom);
    // The text matched a real instant above, so the optional holds a value here. It must also
    // carry the panel's own zone, not UTC.
    QCOMPARE(from->zone().id(), panelZone.toUtf8());
    QCOMPARE(utcText(panel.activeToDate(at(now))), expectedTo);
  }

  void emptyWithoutHoursOrAKnownZone() {
    const TimePoint now = at(QStringLiteral("2026-12-14T11:00:00Z"));
    const auto noEnd = panelIn(QStringLiteral("Europe/Berlin"), TimeOfDay{8, 0}, std::nullopt);
    QVERIFY(noEnd.activeFromDate(now));
    QCOMPARE(noEnd.activeToDate(now), std::nullopt);

    // The end depends on the start: an end of 17:00 alone gives neither instant, while a start
    // alone still gives the start.
    const auto noStart = panelIn(QStringLiteral("Europe/Berlin"), std::nullopt, TimeOfDay{17, 0});
    QCOMPARE(noStart.activeFromDate(now), std::nullopt);
    QCOMPARE(noStart.activeToDate(now), std::nullopt);

    // ABC3 is shaped much like EST5EDT, which the table above accepts, but it has to give no
    // hours.
    for (const char* zone : {"Mars/Olympus_Mons", "Berlin", "ABC3"}) {
      const auto unknownZone = panelIn(QString::fromLatin1(zone), TimeOfDay{8, 0}, TimeOfDay{17, 0});
      QCOMPARE(unknownZone.activeFromDate(now), std::nullopt);
      QCOMPARE(unknownZone.activeToDate(now), std::nullopt);
    }

    // Extreme hours must give an empty result, not a wrapped date. A start out of range empties
    // both instants, an end out of range only the end.
    const auto beyondTheCalendar = panelIn(QStringLiteral("Europe/Berlin"),
                                           TimeOfDay{std::numeric_limits<int>::max(), 0}, TimeOfDay{17, 0});
    QCOMPARE(beyondTheCalendar.activeFromDate(now), std::nullopt);
    QCOMPARE(beyondTheCalendar.activeToDate(now), std::nullopt);
    const auto endBeyondTheCalendar = panelIn(QStringLiteral("Europe/Berlin"), TimeOfDay{8, 0},
                                              TimeOfDay{std::numeric_limits<int>::min(), 0});
    QVERIFY(endBeyondTheCalendar.activeFromDate(now));
    QCOMPARE(endBeyondTheCalendar.activeToDate(now), std::nullopt);
  }
};

QTEST_APPLESS_MAIN(WorkingHoursTest)
#include "working_hours_test.moc"
