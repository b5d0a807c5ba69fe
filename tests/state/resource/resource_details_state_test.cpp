/*
 * Checks when a resource counts as available at a given instant, judged from a map of availability
 * periods per resource id. Each data row gives a resource, a moment and the expected answer; the
 * test body builds one fixed map, wraps it in a successful state and puts the question to that
 * state.
 */
#include "state/resource/resource_details_state.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
DateTime at(const QString& iso) {
  const auto parsed = DateTime::parse(iso);
  if (!parsed) {
    // qFatal ends the whole run, so a mistyped date in a row cannot pass for a wrong answer of the
    // state.
    qFatal("bad test date %s", qPrintable(iso));
  }
  return *parsed;
}
} // namespace

class ResourceDetailsStateTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void availableOnlyStrictlyInsideAPeriod_data() {
    QTest::addColumn<QString>("resourceId");
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("available");
    QTest::newRow("midday") << "r1"
                            << "2026-12-16T12:00:00+01:00" << true;
    // Both ends are excluded: 09:00:00 sharp already gives false, and so does 17:00:00 in the next
    // row.
    QTest::newRow("at the start") << "r1"
                                  << "2026-12-16T09:00:00+01:00" << false;
    QTest::newRow("at the end") << "r1"
                                << "2026-12-16T17:00:00+01:00" << false;
    QTest::newRow("in the second period") << "r1"
                                          << "2026-12-17T10:00:00+01:00" << true;
    QTest::newRow("between the periods") << "r1"
                                         << "2026-12-16T20:00:00+01:00" << false;
    QTest::newRow("no entry for the id") << "r2"
                                         << "2026-12-16T12:00:00+01:00" << false;
    QTest::newRow("an empty entry") << "r3"
                                    << "2026-12-16T12:00:00+01:00" << false;
  }

  void availableOnlyStrictlyInsideAPeriod() {
    QFETCH(QString, resourceId);
    QFETCH(QString, now);
    QFETCH(bool, available);
    AvailabilityMap availability;
    availability.insert(
        u"r1"_s,
        {AvailabilityPeriod{at(u"2026-12-16T09:00:00+01:00"_s), at(u"2026-12-16T17:00:00+01:00"_s), 1},
         AvailabilityPeriod{at(u"2026-12-17T09:00:00+01:00"_s), at(u"2026-12-17T17:00:00+01:00"_s), 1}});
    // r3 has a key with an empty list while r2 has no key at all, so the rows cover both ways of
    // having no period.
    availability.insert(u"r3"_s, {});
    const auto state = ResourceDetailsState::success(availability, QList<Resource>{});
    QCOMPARE(state.isResourceAvailableAtTheMoment(resourceId, at(now).instant()), available);
  }
};

QTEST_GUILESS_MAIN(ResourceDetailsStateTest)
#include "resource_details_state_test.moc"
