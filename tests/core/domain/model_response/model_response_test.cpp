/*
 * Lookup answers are decoded into a variant whose alternative depends on the document's "type"
 * member. The tests separate two outcomes that callers must handle differently: an unrecognized
 * type yields an empty optional, while a recognized type with a broken body throws DecodeError.
 * The customer record is also checked alone, for its round trip and its lenient id.
 */
#include "core/domain/json/decode_error.h"
#include "core/domain/model_response/model_response.h"

#include "support/json_fixture.h"
#include "support/json_member.h"

#include <QTest>

namespace {
const QString kFolder = QStringLiteral("core/domain/model_response/fixtures/");
}

class ModelResponseTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void aBookingLookupGivesTheBooking() {
    const auto answer = modelResponseFromJson(loadJsonFixture(kFolder + "lookup_booking.json"));
    // The optional is tested before it is dereferenced, and QVERIFY leaves the test on failure, so
    // the std::get below cannot meet the wrong alternative.
    QVERIFY(answer && std::holds_alternative<BookingModelResponse>(*answer));
    QCOMPARE(std::get<BookingModelResponse>(*answer).booking.code, "!TIX8f3a");
  }

  void aCustomerLookupGivesTheCustomer() {
    const auto answer = modelResponseFromJson(loadJsonFixture(kFolder + "lookup_customer.json"));
    QVERIFY(answer && std::holds_alternative<CustomerModelResponse>(*answer));
    const CustomerModel customer = std::get<CustomerModelResponse>(*answer).customer;
    QCOMPARE(customer, (CustomerModel{"42", "ada@example.com", "Ada", "Lovelace"}));
    QCOMPARE(CustomerModel::fromJson(customer.toJson()), customer);
  }

  void otherTypesGiveNoAnswer_data() {
    QTest::addColumn<QJsonValue>("type");
    QTest::newRow("display panel") << QJsonValue("display-panels");
    // The type has to match exactly: the singular "booking" is no more accepted than a missing
    // type.
    QTest::newRow("singular") << QJsonValue("booking");
    QTest::newRow("no type") << QJsonValue(QJsonValue::Undefined);
  }

  void otherTypesGiveNoAnswer() {
    QFETCH(QJsonValue, type);
    const QJsonObject json = withMember(loadJsonFixture(kFolder + "lookup_booking.json"), "type", type);
    QVERIFY(!modelResponseFromJson(json).has_value());
  }

  void aBrokenBookingAnswerIsRefused() {
    // Called without a value, withMember removes the member. The type is still a booking's, so
    // decoding gets as far as the missing number and throws instead of returning nullopt.
    const QJsonObject json = withMember(loadJsonFixture(kFolder + "lookup_booking.json"), "number");
    QVERIFY_THROWS_EXCEPTION(DecodeError, modelResponseFromJson(json));
  }

  void customerIdsAreOptional_data() {
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<std::optional<QString>>("expected");
    // Missing and null ids both read as nullopt, so neither is an error nor an empty string.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << std::optional<QString>();
    QTest::newRow("null") << QJsonValue() << std::optional<QString>();
    // A numeric id is turned into text, 42 becoming "42" without a decimal part, so ids compare as
    // strings whichever form arrives.
    QTest::newRow("number") << QJsonValue(42) << std::optional<QString>("42");
    QTest::newRow("text") << QJsonValue("c-1") << std::optional<QString>("c-1");
  }

  void customerIdsAreOptional() {
    QFETCH(QJsonValue, id);
    QFETCH(std::optional<QString>, expected);
    const QJsonObject json = withMember(loadJsonFixture(kFolder + "lookup_customer.json"), "id", id);
    QCOMPARE(CustomerModel::fromJson(json).id, expected);
  }
};

QTEST_APPLESS_MAIN(ModelResponseTest)
#include "model_response_test.moc"
