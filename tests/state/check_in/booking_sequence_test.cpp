/*
 * Checks the rules for how many units of a service a visitor may choose, without a server or an
 * event loop. A table of cases sets the three fields of a Resource that matter and a selection of
 * services, then compares the limit of the whole sequence and the maximum of one service. A
 * separate test covers the counting of units.
 */
#include "state/check_in/booking_sequence.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each id becomes one entry, so a repeated id stands for several units: A, A, B is two units of A
// and one of B. Only the id is filled in.
QList<Service> selectionOf(const QStringList& ids) {
  QList<Service> selection;
  for (const QString& id : ids) {
    Service service;
    service.id = id;
    selection.append(service);
  }
  return selection;
}

} // namespace

class BookingSequenceTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Only a resource that allows several services and books them as a sequence has a limit; a
  // service's maximum is its own units and what the limit leaves beside the others.
  void limitsASequenceOfServices_data() {
    QTest::addColumn<bool>("multiService");
    QTest::addColumn<bool>("sequence");
    QTest::addColumn<qint64>("maxQuantity");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("serviceId");
    // An empty value means that no limit applies, which differs from 0, where nothing may be
    // chosen.
    QTest::addColumn<std::optional<qint64>>("limit");
    QTest::addColumn<std::optional<qint64>>("max");
    const std::optional<qint64> none;
    QTest::newRow("one service at a time")
        << false << false << qint64(3) << QStringList{} << u"A"_s << none << none;
    QTest::newRow("several services, no sequence")
        << true << false << qint64(3) << QStringList{u"A"_s} << u"A"_s << none << none;
    // Each flag alone gives no limit, even though maxQuantity is 3; the rows above and below show
    // the other combinations.
    QTest::newRow("a sequence of one service")
        << false << true << qint64(3) << QStringList{u"A"_s} << u"A"_s << none << none;
    QTest::newRow("nothing chosen") << true << true << qint64(3) << QStringList{} << u"A"_s
                                    << std::optional<qint64>(3) << std::optional<qint64>(3);
    // The units of the service asked about do not count against it: no other service is chosen, so
    // the maximum stays 3 - 0 = 3.
    QTest::newRow("A twice, for A") << true << true << qint64(3) << QStringList{u"A"_s, u"A"_s} << u"A"_s
                                    << std::optional<qint64>(3) << std::optional<qint64>(3);
    // The two units of A take their share of the limit: 3 - 2 leaves 1 for B.
    QTest::newRow("A twice, for B") << true << true << qint64(3) << QStringList{u"A"_s, u"A"_s} << u"B"_s
                                    << std::optional<qint64>(3) << std::optional<qint64>(1);
    // B's own unit is not subtracted, so the maximum is 3 - 2 = 1, just what is already held.
    QTest::newRow("limit reached, for B") << true << true << qint64(3) << QStringList{u"A"_s, u"A"_s, u"B"_s}
                                          << u"B"_s << std::optional<qint64>(3) << std::optional<qint64>(1);
    // C holds nothing and the others fill the limit: 3 - 3 = 0.
    QTest::newRow("limit reached, for C") << true << true << qint64(3) << QStringList{u"A"_s, u"A"_s, u"B"_s}
                                          << u"C"_s << std::optional<qint64>(3) << std::optional<qint64>(0);
    QTest::newRow("limit 0") << true << true << qint64(0) << QStringList{} << u"A"_s
                             << std::optional<qint64>(0) << std::optional<qint64>(0);
    // The maximum can lie below what is held: B takes one of 2, which leaves 1 for A although A is
    // chosen twice.
    QTest::newRow("more chosen than the limit")
        << true << true << qint64(2) << QStringList{u"A"_s, u"A"_s, u"B"_s} << u"A"_s
        << std::optional<qint64>(2) << std::optional<qint64>(1);
  }

  void limitsASequenceOfServices() {
    QFETCH(bool, multiService);
    QFETCH(bool, sequence);
    QFETCH(qint64, maxQuantity);
    QFETCH(QStringList, selected);
    QFETCH(QString, serviceId);
    QFETCH(std::optional<qint64>, limit);
    QFETCH(std::optional<qint64>, max);
    Resource resource;
    resource.allowMultiService = multiService;
    resource.createBookingSequence = sequence;
    resource.maxQuantity = maxQuantity;
    QCOMPARE(sequenceLimit(resource), limit);
    QCOMPARE(maxQuantityOf(resource, selectionOf(selected), serviceId), max);
  }

  void countsTheUnitsOfAService() {
    // A selection that was never made counts as 0, the same as one without the service.
    QCOMPARE(quantityOf(std::nullopt, u"A"_s), 0);
    QCOMPARE(quantityOf(selectionOf({u"A"_s, u"B"_s, u"A"_s}), u"A"_s), 2);
    QCOMPARE(quantityOf(selectionOf({u"A"_s, u"B"_s, u"A"_s}), u"C"_s), 0);
  }
};

QTEST_APPLESS_MAIN(BookingSequenceTest)
#include "booking_sequence_test.moc"
