/*
 * Checks DateTime, which holds an instant with microseconds and a flag telling UTC from local
 * time. Texts with Z or an offset become UTC values, texts without either are read in the device's
 * zone, and whatever is no date gives an empty result. The tests also fix how values are written
 * and which instant a local text means when a clock change skips or repeats it. The expected local
 * results hold for Berlin, which has to be set before the first parse.
 */
#include "core/domain/time/date_time.h"

#include <QTest>

using namespace std::chrono;

// Runs in a fixed zone so local values are predictable.
class DateTimeTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // QTest calls this slot once before the test functions. Without tzset() the C library could go
  // on using the zone it read earlier.
  void initTestCase() {
    qputenv("TZ", "Europe/Berlin");
    tzset();
  }

  void parsesIsoForms_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<bool>("utc");

    // 2026-12-16T08:30:00Z
    const qint64 base = 1797409800LL * 1000000;
    QTest::newRow("Z") << "2026-12-16T08:30:00Z" << base << true;
    QTest::newRow("offset") << "2026-12-16T09:30:00+01:00" << base << true;
    QTest::newRow("offset without colon") << "2026-12-16T03:00:00-0530" << base << true;
    QTest::newRow("hours offset") << "2026-12-16T10:30:00+02" << base << true;
    QTest::newRow("microseconds") << "2026-12-16T08:30:00.000123Z" << base + 123 << true;
    // Digits past the sixth are cut, not rounded: .1234567 is 123456.7 microseconds and becomes
    // 123456.
    QTest::newRow("comma, digits cut") << "2026-12-16T08:30:00,1234567Z" << base + 123456 << true;
    QTest::newRow("basic form") << "20261216T083000Z" << base << true;
    QTest::newRow("blank, minutes only") << "2026-12-16 08:30Z" << base << true;
    QTest::newRow("local") << "2026-12-16T09:30:00" << base << false;
    // 08:29 on the 17th minus 23:59 is 08:30 on the 16th. 23:59 is the widest offset read; +24:00
    // is refused below.
    QTest::newRow("offset past Qt's zones") << "2026-12-17T08:29:00+23:59" << base << true;
    QTest::newRow("offset far west") << "2026-12-15T09:31:00-2259" << base << true;
    QTest::newRow("year 70000") << "+70000-01-01T00:00:00Z" << 2146819420800LL * 1000000 << true;
    // Midnight in Berlin is 23:00 UTC of the day before, which lies nine and a half hours before
    // the base of 08:30 UTC.
    QTest::newRow("date only, local midnight")
        << "2026-12-16" << base - (9 * 3600 + 1800) * 1000000LL << false;
  }

  void parsesIsoForms() {
    QFETCH(QString, text);
    QFETCH(qint64, micros);
    QFETCH(bool, utc);
    const auto parsed = DateTime::parse(text);
    QVERIFY(parsed);
    QCOMPARE(parsed->microsecondsSinceEpoch(), micros);
    QCOMPARE(parsed->isUtc(), utc);
  }

  void refusesWhatIsNoDate_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("german") << "16.12.2026";
    QTest::newRow("month 13") << "2026-13-01";
    QTest::newRow("hour 25") << "2026-12-16T25:00:00Z";
    QTest::newRow("trailing words") << "2026-12-16T08:30:00Z soon";
    QTest::newRow("offset of 24 hours") << "2026-12-16T08:30:00+24:00";
    QTest::newRow("offset minute 60") << "2026-12-16T08:30:00-12:60";
    QTest::newRow("offset of 99 hours") << "2026-12-16T08:30:00+99";
    // 300000 years are about 9.4e18 microseconds, more than the 9.2e18 a signed 64-bit count can
    // hold, so the text must be refused before the count wraps.
    QTest::newRow("year 300000") << "+300000-01-01T00:00:00Z";
    QTest::newRow("year -300000") << "-300000-01-01T00:00:00Z";
    QTest::newRow("year 999999, local") << "+999999-12-31T23:59:59";
    // This instant, about 3.1e18 microseconds, would still fit into 64 bits; the limit here is the
    // year the parser accepts.
    QTest::newRow("year 100000, past what is read") << "+100000-01-01T00:00:00Z";
  }

  void refusesWhatIsNoDate() {
    QFETCH(QString, text);
    QVERIFY(!DateTime::parse(text));
  }

  // The fraction has at least three digits, even when it is zero, and six once there are
  // microseconds below the millisecond. Local values are written without Z or offset.
  void writesMillisecondsAndMicrosecondsOnlyWhenThere() {
    QCOMPARE(DateTime::parse(u"2026-12-16T08:30:00Z")->toIso8601(),
             QStringLiteral("2026-12-16T08:30:00.000Z"));
    QCOMPARE(DateTime::parse(u"2026-12-16T08:30:00.000123Z")->toIso8601(),
             QStringLiteral("2026-12-16T08:30:00.000123Z"));
    QCOMPARE(DateTime::parse(u"2026-12-16T08:30:00.5Z")->toIso8601(),
             QStringLiteral("2026-12-16T08:30:00.500Z"));
    QCOMPARE(DateTime::parse(u"2026-12-16T09:30:00.25")->toIso8601(),
             QStringLiteral("2026-12-16T09:30:00.250"));
  }

  void localTimeInAClockChangeGapIsTheGapsEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside") << "2026-03-29T02:30:00"
                            << "2026-03-29T01:00:00.000Z";
    // The whole seconds move to the end of the gap, 03:00 summer time or 01:00 UTC, and the
    // fraction is added after that, so .5 survives while 59:59 does not.
    QTest::newRow("with a fraction") << "2026-03-29T02:59:59.5"
                                     << "2026-03-29T01:00:00.500Z";
    QTest::newRow("just after") << "2026-03-29T03:00:00"
                                << "2026-03-29T01:00:00.000Z";
  }

  void localTimeInAClockChangeGapIsTheGapsEnd() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DateTime::parse(text)->toUtc().toIso8601(), expected);
  }

  // The autumn hour 02:00-03:00 comes twice; a local text means the first, whatever came before it.
  void localTimeInTheRepeatedHourIsItsFirstOccurrence_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("nothing") << "";
    QTest::newRow("a summer time") << "2026-10-25T01:30:00";
    QTest::newRow("a winter time") << "2026-10-25T03:30:00";
    QTest::newRow("a winter day") << "2026-12-16T09:30:00";
  }

  void localTimeInTheRepeatedHourIsItsFirstOccurrence() {
    QFETCH(QString, before);
    // The earlier parse is there for its possible side effect on the zone state of the C library;
    // its result does not matter.
    if (!before.isEmpty()) {
      QVERIFY(DateTime::parse(before));
    }
    // The first 02:30 is still summer time (+02:00), hence 00:30 UTC. The second, in winter time,
    // would be 01:30 UTC.
    QCOMPARE(DateTime::parse(u"2026-10-25T02:30:00")->toUtc().toIso8601(),
             QStringLiteral("2026-10-25T00:30:00.000Z"));
  }

  // Equality takes in the UTC flag as well as the instant, so code that means "the same moment"
  // has to call isAtSameMomentAs().
  void utcAndLocalOfOneInstantDiffer() {
    const auto utc = *DateTime::parse(u"2026-12-16T08:30:00Z");
    const auto local = utc.toLocal();
    QVERIFY(utc != local);
    QVERIFY(utc.isAtSameMomentAs(local));
    QCOMPARE(local.toUtc(), utc);
  }
};

QTEST_APPLESS_MAIN(DateTimeTest)
#include "date_time_test.moc"
