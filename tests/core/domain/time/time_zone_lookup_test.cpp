/*
 * Checks that timeZoneNamed() finds the zones of the system's time zone database by their exact
 * names and throws UnknownTimeZone for other text. Names without a slash count as zones too, so
 * the presence of a slash cannot serve as the test for validity.
 */
#include "core/domain/time/time_zone_lookup.h"

#include <QDateTime>
#include <QTest>

class TimeZoneLookupTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void findsZonesWithoutASlash_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("winterOffsetHours");
    QTest::newRow("CET") << "CET" << 1;
    QTest::newRow("GMT") << "GMT" << 0;
    QTest::newRow("EST5EDT") << "EST5EDT" << -5;
    QTest::newRow("Japan") << "Japan" << 9;
    QTest::newRow("Egypt") << "Egypt" << 2;
    QTest::newRow("PST8PDT") << "PST8PDT" << -8;
    QTest::newRow("Zulu") << "Zulu" << 0;
    QTest::newRow("MET") << "MET" << 1;
    QTest::newRow("WET") << "WET" << 0;
    // The sign in the Etc names is reversed by convention: Etc/GMT-3 lies three hours ahead of
    // UTC.
    QTest::newRow("an area without a listed location") << "Etc/GMT-3" << 3;
  }

  void findsZonesWithoutASlash() {
    QFETCH(QString, name);
    QFETCH(int, winterOffsetHours);
    const QTimeZone zone = timeZoneNamed(name);
    // The zone keeps the name it was asked for; "Japan" is not replaced by Asia/Tokyo.
    QCOMPARE(zone.id(), name.toUtf8());
    // A January day keeps summer time out of the offsets, so EST5EDT gives -5.
    const QDateTime winter(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    QCOMPARE(zone.offsetFromUtc(winter), winterOffsetHours * 3600);
  }

  void findsEveryListedZone() {
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
      QCOMPARE(timeZoneNamed(QString::fromUtf8(id)).id(), id);
    }
  }

  void refusesNamesTheDatabaseLacks_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a city without its area") << "Berlin";
    QTest::newRow("a POSIX rule") << "ABC3";
    // A rule describes a zone without naming an entry of the database, so it is refused even
    // though it is well formed.
    QTest::newRow("a full POSIX rule") << "CET-1CEST,M3.5.0,M10.5.0/3";
    QTest::newRow("another case") << "cet";
    QTest::newRow("a folder of the database") << "Europe";
    QTest::newRow("a table of the database") << "zone.tab";
    QTest::newRow("a path out of the database") << "../../etc/passwd";
    QTest::newRow("an absolute path") << "/usr/share/zoneinfo/CET";
    QTest::newRow("empty") << "";
  }

  void refusesNamesTheDatabaseLacks() {
    QFETCH(QString, name);
    QVERIFY_THROWS_EXCEPTION(UnknownTimeZone, timeZoneNamed(name));
  }
};

QTEST_APPLESS_MAIN(TimeZoneLookupTest)
#include "time_zone_lookup_test.moc"
