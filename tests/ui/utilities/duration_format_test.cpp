/*
 * Tables for the two ways a duration is written: the spaced form for a selection and the compact
 * adaptive form. Both drop what is below their smallest unit and do not round up. Neither turns
 * hours into days.
 */
#include "l10n/l10n.h"
#include "ui/utilities/duration_format.h"

#include <QTest>

using namespace std::chrono;
using namespace std::chrono_literals;

// Lets microseconds be a column type. The rows convert explicitly, because a bare 45min is of type
// minutes and would not match the column.
Q_DECLARE_METATYPE(microseconds)

class DurationExtTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void forSelection_data() {
    QTest::addColumn<microseconds>("duration");
    QTest::addColumn<QString>("text");
    QTest::newRow("45 minutes") << microseconds(45min) << "45 min";
    QTest::newRow("just under an hour") << microseconds(59min + 59s) << "59 min";
    // Whole hours leave out the minutes.
    QTest::newRow("an hour") << microseconds(60min) << "1 h";
    QTest::newRow("90 minutes") << microseconds(90min) << "1 h 30 min";
    // After hours the minutes have two digits, so one minute reads 01.
    QTest::newRow("one minute past") << microseconds(2h + 1min) << "2 h 01 min";
    QTest::newRow("a day") << microseconds(24h) << "24 h";
    QTest::newRow("seconds are dropped") << microseconds(30s) << "0 min";
  }

  void forSelection() {
    QFETCH(microseconds, duration);
    QFETCH(QString, text);
    QCOMPARE(formatDurationForSelection(duration, L10n()), text);
  }

  // The largest unit present picks the form: seconds below a minute, minutes below an hour, then
  // hours and minutes as 01:00h.
  void adaptive_data() {
    QTest::addColumn<microseconds>("duration");
    QTest::addColumn<QString>("text");
    QTest::newRow("59 seconds") << microseconds(59s + 999ms) << "59s";
    QTest::newRow("a minute") << microseconds(60s) << "1m";
    QTest::newRow("59 minutes") << microseconds(59min + 59s) << "59m";
    QTest::newRow("an hour") << microseconds(1h) << "01:00h";
    QTest::newRow("2 h 5 min") << microseconds(2h + 5min) << "02:05h";
    // One day, one hour and five minutes show as 25:05h.
    QTest::newRow("days count into the hours") << microseconds(25h + 5min) << "25:05h";
    QTest::newRow("three days") << microseconds(72h + 30min) << "72:30h";
    QTest::newRow("zero") << microseconds(0) << "0s";
    // Negative durations do not show a minus sign, even by a single microsecond as in the next
    // row.
    QTest::newRow("negative shows as zero") << microseconds(-1h) << "0s";
    QTest::newRow("a microsecond before") << microseconds(-1) << "0s";
  }

  void adaptive() {
    QFETCH(microseconds, duration);
    QFETCH(QString, text);
    QCOMPARE(formatDurationAdaptive(duration, L10n()), text);
  }
};

QTEST_APPLESS_MAIN(DurationExtTest)
#include "duration_format_test.moc"
