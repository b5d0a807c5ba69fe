/*
 * Checks that dates and times are written by locale and in the zone that the value itself carries.
 * Each test builds a DateFormat from a skeleton and a locale and formats fixed moments with it.
 */
#include "core/domain/time/date_time_utils.h"
#include "ui/utilities/date_format.h"

#include "support/test_dates.h"

#include <QTest>

using namespace Qt::StringLiterals;

class DateFormatTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void formatRange() {
    const DateFormat hoursMinutes(u"Hm"_s, Locale(u"de"));
    QCOMPARE(hoursMinutes.pattern(), u"HH:mm"_s);
    // Berlin is one hour ahead of UTC in December, so 07:00Z reads 08:00 and 16:00Z reads 17:00.
    const auto start = inZone(u"2026-12-16T07:00:00Z"_s, "Europe/Berlin");
    const auto end = inZone(u"2026-12-16T16:00:00Z"_s, "Europe/Berlin");
    QCOMPARE(hoursMinutes.formatRange(start, end), u"08:00 - 17:00"_s);
    // The same moment five hours behind UTC; the zone comes from the value, not from the
    // formatter.
    QCOMPARE(hoursMinutes.format(inZone(u"2026-12-16T07:00:00Z"_s, "America/New_York")), u"02:00"_s);
    QCOMPARE(hoursMinutes.format(onOwnCalendar(at(u"2026-12-16T07:45:00"_s))), u"07:45"_s);
  }

  void dateFormatFollowsTheLocale() {
    const auto day = inZone(u"2026-12-16T07:00:00Z"_s, "Europe/Berlin");
    QCOMPARE(DateFormat(u"yMMMMd"_s, Locale(u"de")).format(day), u"16. Dezember 2026"_s);
    QCOMPARE(DateFormat(u"yMMMMd"_s, Locale(u"en", u"US")).format(day), u"December 16, 2026"_s);
  }
};

QTEST_GUILESS_MAIN(DateFormatTest)
#include "date_format_test.moc"
