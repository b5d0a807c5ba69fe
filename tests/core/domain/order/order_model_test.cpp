/*
 * Orders and the checkout result that wraps them are decoded from fixtures, encoded and decoded
 * again. Around that round trip the tests fix which members may be absent, which malformed ones
 * raise DecodeError, and that the printable form leaves out the access token. Broken input is made
 * by changing one member of a good fixture, so a refusal can be traced to that member.
 */
#include "core/domain/json/decode_error.h"
#include "core/domain/order/checkout_result.h"

#include "support/json_fixture.h"
#include "support/json_member.h"

#include <QTest>

namespace {
const QString kFolder = QStringLiteral("core/domain/order/fixtures/");

QJsonObject orderFixture() {
  return loadJsonFixture(kFolder + "order.json");
}
} // namespace

class OrderModelTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void decodesTheCartOrder() {
    const OrderModel order = OrderModel::fromJson(orderFixture());
    QCOMPARE(order.id, "o1");
    QCOMPARE(order.token, "oat-5ecret");
    QCOMPARE(order.expiration, DateTime::parse(u"2026-12-16T09:15:00Z"));
    QCOMPARE(order.bookings.size(), 1);
    QCOMPARE(order.bookings.at(0).status, BookingStatus::reserved);
    // Reading back works only if toJson writes the real token, because an order without
    // "access_token" is refused. The redaction belongs to toString alone.
    QCOMPARE(OrderModel::fromJson(order.toJson()), order);
  }

  void bookingsAndExpiryMayBeMissing() {
    const OrderModel order =
        OrderModel::fromJson(withMember(withMember(orderFixture(), "bookings"), "expires_at"));
    QVERIFY(order.bookings.isEmpty());
    QCOMPARE(order.expiration, std::nullopt);
    // QJsonValue() is null, not Undefined: the key stays present and must still read as an empty
    // list.
    QVERIFY(OrderModel::fromJson(withMember(orderFixture(), "bookings", QJsonValue())).bookings.isEmpty());
  }

  void theTextFormHidesTheAccessToken() {
    const QString text = OrderModel::fromJson(orderFixture()).toString();
    // decodesTheCartOrder shows that the fixture's token has this value, so its absence from the
    // text means something.
    QVERIFY(!text.contains("oat-5ecret"));
    QVERIFY(text.contains("token: <redacted>"));
    QVERIFY(text.contains("id: o1"));
  }

  void refusesBrokenOrders_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    // An order id must be text; a number is refused, not converted.
    QTest::newRow("id a number") << "id" << QJsonValue(1);
    QTest::newRow("no id") << "id" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("no access token") << "access_token" << QJsonValue(QJsonValue::Undefined);
    // Missing or null bookings are allowed, but a value of another kind is not taken for an empty
    // list.
    QTest::newRow("bookings not a list") << "bookings" << QJsonValue(QJsonObject{});
  }

  void refusesBrokenOrders() {
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QVERIFY_THROWS_EXCEPTION(DecodeError, OrderModel::fromJson(withMember(orderFixture(), path, value)));
  }

  void theCheckoutResultReadsTheWholeDocument() {
    const QJsonObject document = loadJsonFixture(kFolder + "checkout_result.json");
    const CheckoutResult result = CheckoutResult::fromJson(document);
    QCOMPARE(result.data.size(), 1);
    QCOMPARE(result.data.at(0).bookings.at(0).status, BookingStatus::accepted);
    QCOMPARE(CheckoutResult::fromJson(result.toJson()), result);
    // Here "data" is an object in place of the list, which must throw and not give an empty
    // result.
    QVERIFY_THROWS_EXCEPTION(DecodeError,
                             CheckoutResult::fromJson(withMember(document, "data", QJsonObject{})));
  }
};

QTEST_APPLESS_MAIN(OrderModelTest)
#include "order_model_test.moc"
