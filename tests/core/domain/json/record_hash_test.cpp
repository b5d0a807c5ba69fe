/*
 * A JSON fixture is decoded twice, once as loaded and once with a single member set or removed,
 * and the two records are compared by operator==, by qHash and by how many a QSet keeps. Each data
 * row carries a pointer to the compare instantiation for its record type, so one test body serves
 * bookings, panels and forms. The rows pair that pointer with a fixture path, a member path, a
 * replacement value and the expected equality.
 */
#include "core/domain/booking/booking_order.h"
#include "core/domain/checkout_form/checkout_form.h"
#include "core/domain/display_panel/display_panel.h"

#include "support/json_fixture.h"
#include "support/json_member.h"

#include <QSet>
#include <QTest>

namespace {
// How two decodings compare: as records and by hash, and how many a set keeps of them.
struct Comparison {
  bool equal = false;
  bool sameHash = false;
  qsizetype inASet = 0;
};

// Both hashes take the same seed, since equal records need only hash alike under one seed. The set
// then exercises hash and equality together: it keeps one record for an equal pair and two
// otherwise.
template <typename R> Comparison compare(const QJsonObject& first, const QJsonObject& second) {
  const R a = R::fromJson(first);
  const R b = R::fromJson(second);
  return {a == b, qHash(a, 7) == qHash(b, 7), QSet<R>{a, b}.size()};
}

using Compare = Comparison (*)(const QJsonObject&, const QJsonObject&);
} // namespace

// The macro specializes a Qt template, so it has to stand at global scope, after the unnamed
// namespace is closed.
Q_DECLARE_METATYPE(Compare)

class RecordHashTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void equalRecordsHashAlike_data() {
    QTest::addColumn<Compare>("compare");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("equal");

    const Compare booking = &compare<BookingOrder>;
    const Compare panel = &compare<DisplayPanel>;
    const Compare form = &compare<CheckoutForm>;
    const QString bookingFixture = QStringLiteral("core/domain/booking/fixtures/booking.json");
    const QString panelFixture = QStringLiteral("core/domain/display_panel/fixtures/panel.json");
    const QString formFixture = QStringLiteral("core/domain/checkout_form/fixtures/checkout_form.json");
    // Undefined means the member is taken out. Removing "extra" is expected to leave the record as
    // it was, which is how the "decoded twice" rows work.
    const QJsonValue removed(QJsonValue::Undefined);

    QTest::newRow("a booking decoded twice") << booking << bookingFixture << "extra" << removed << true;
    // An unknown key must not reach the record's equality or its hash.
    QTest::newRow("a booking with an extra key")
        << booking << bookingFixture << "extra" << QJsonValue(1) << true;
    QTest::newRow("a booking of another code")
        << booking << bookingFixture << "code" << QJsonValue("!TIX0000") << false;
    QTest::newRow("a booking whose resource differs")
        << booking << bookingFixture << "resource.name" << QJsonValue("Hall") << false;
    QTest::newRow("a panel decoded twice") << panel << panelFixture << "extra" << removed << true;
    QTest::newRow("a panel of another name")
        << panel << panelFixture << "name" << QJsonValue("Gate") << false;
    QTest::newRow("a panel without its logo") << panel << panelFixture << "logo_image" << removed << false;
    QTest::newRow("a form decoded twice") << form << formFixture << "extra" << removed << true;
    QTest::newRow("a form with other defaults")
        << form << formFixture << "default" << QJsonValue(QJsonObject{{"x", 1}}) << false;
  }

  void equalRecordsHashAlike() {
    QFETCH(Compare, compare);
    QFETCH(QString, fixture);
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(bool, equal);
    const QJsonObject original = loadJsonFixture(fixture);
    const Comparison result = compare(original, withMember(original, path, value));
    QCOMPARE(result.equal, equal);
    // Unequal records may collide in general, but here they must differ under seed 7. A field that
    // operator== compares and qHash ignores therefore fails its row.
    QCOMPARE(result.sameHash, equal);
    QCOMPARE(result.inASet, equal ? 1 : 2);
  }
};

QTEST_APPLESS_MAIN(RecordHashTest)
#include "record_hash_test.moc"
