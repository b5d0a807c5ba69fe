/*
 * Checks the moment nextAvailabilityRefresh() gives for a refresh armed at a certain time. With an
 * interval of an hour it is the next full hour on the clock of the given zone, plus the fraction
 * of a second of the arming time. The table covers single moments, among them both clock changes,
 * and the last test chains the calls over a whole day as a running schedule would.
 */
#include "state/resource/availability_refresh_schedule.h"

#include "core/domain/time/date_time.h"
#include "core/domain/time/date_time_utils.h"

#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;
using namespace std::chrono;

namespace {
// Stops the whole program on a date that cannot be read, since a typing error in a row must not
// pass as a result.
TimePoint at(const QString& iso) {
  const auto parsed = DateTime::parse(iso);
  if (!parsed) {
    qFatal("bad test date %s", qPrintable(iso));
  }
  return parsed->instant();
}
} // namespace

class AvailabilityRefreshScheduleTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase() {
    // The rows are written for this zone, so it is set before anything reads the system's zone,
    // and the check below proves that it took effect.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCOMPARE(QTimeZone::systemTimeZone().id(), QByteArray("Europe/Berlin"));
  }

  // Times are written with the offset they have on the device's clock (Europe/Berlin) unless the row
  // names another zone; "expected" is read in the same zone.
  void firesAtTheNextFullHourKeepingTheFraction_data() {
    QTest::addColumn<QString>("armedAt");
    QTest::addColumn<qint64>("intervalMs");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("expected");
    const qint64 hour = 3600000;
    // The wait is exactly one second: 14:59:59.900 goes to 15:00:00 and the .900 is added again.
    QTest::newRow("a tenth before the hour") << "2026-12-16T14:59:59.900+01:00" << hour << ""
                                             << "2026-12-16T15:00:00.900+01:00";
    QTest::newRow("exactly on the hour: the next one") << "2026-12-16T14:00:00+01:00" << hour << ""
                                                       << "2026-12-16T15:00:00+01:00";
    QTest::newRow("microseconds kept") << "2026-12-16T14:30:15.123456+01:00" << hour << ""
                                       << "2026-12-16T15:00:00.123456+01:00";
    QTest::newRow("over midnight") << "2026-12-31T23:59:59.500+01:00" << hour << ""
                                   << "2027-01-01T00:00:00.500+01:00";
    // 01:30 is 00:30 UTC and the next full hour 01:00 UTC, which the clock shows as 03:00 because
    // 02:00 does not exist that day.
    QTest::newRow("spring: the skipped hour") << "2026-03-29T01:30:00+01:00" << hour << ""
                                              << "2026-03-29T03:00:00+02:00";
    // 02:30 in summer time is 00:30 UTC; at 01:00 UTC the clock has gone back to 02:00, so the
    // expected time looks earlier.
    QTest::newRow("autumn: summer time's 02:30") << "2026-10-25T02:30:00+02:00" << hour << ""
                                                 << "2026-10-25T02:00:00+01:00";
    QTest::newRow("autumn: winter time's 02:30") << "2026-10-25T02:30:00+01:00" << hour << ""
                                                 << "2026-10-25T03:00:00+01:00";
    // This full hour is 09:30 UTC, so rounding in UTC would give a wrong moment.
    QTest::newRow("a half-hour zone's own full hour")
        << "2026-12-16T14:59:59.900+05:30" << hour << "Asia/Kolkata"
        << "2026-12-16T15:00:00.900+05:30";
    // Here the interval is simply added, .250 plus .100, without going to a full hour.
    QTest::newRow("an interval below a second") << "2026-12-16T12:00:00.250+01:00" << qint64(100) << ""
                                                << "2026-12-16T12:00:00.350+01:00";
  }

  void firesAtTheNextFullHourKeepingTheFraction() {
    QFETCH(QString, armedAt);
    QFETCH(qint64, intervalMs);
    QFETCH(QString, zone);
    QFETCH(QString, expected);
    const QTimeZone timeZone = zone.isEmpty() ? QTimeZone::systemTimeZone() : QTimeZone(zone.toLatin1());
    const TimePoint next = nextAvailabilityRefresh(at(armedAt), milliseconds(intervalMs), timeZone);
    QCOMPARE(toIso8601TimezonedString(DateTime::utc(next), QString::fromLatin1(timeZone.id())),
             toIso8601TimezonedString(DateTime::utc(at(expected)), QString::fromLatin1(timeZone.id())));
  }

  // Re-arming at the moment a refresh fires never gives a wait of zero or less, across a whole day
  // with a clock change.
  void everyWaitIsPositive() {
    // The fraction of .900 is carried through the whole chain, so each refresh fires at that much
    // past the hour.
    TimePoint moment = at(u"2026-10-24T23:59:59.900+02:00"_s);
    const TimePoint end = at(u"2026-10-26T00:00:00+01:00"_s);
    int fired = 0;
    for (TimePoint next = nextAvailabilityRefresh(moment, hours(1), QTimeZone::systemTimeZone()); next < end;
         next = nextAvailabilityRefresh(moment, hours(1), QTimeZone::systemTimeZone())) {
      // The first wait, from 23:59:59.900 to 00:00:00.900, is exactly one second and the shortest;
      // the others last an hour.
      QVERIFY(next - moment >= seconds(1));
      moment = next;
      ++fired;
    }
    QCOMPARE(fired, 25); // the autumn day has 25 full hours
  }
};

QTEST_GUILESS_MAIN(AvailabilityRefreshScheduleTest)
#include "availability_refresh_schedule_test.moc"
