/*
 * Catalogue resources and their nested services are decoded from one fixture array, then checked
 * for field values, defaults, encoding, equality and refusal of malformed members. A service is
 * the more lenient of the two, since an id is enough for it, while a resource also needs a name.
 * The cancellation policy is the exception to the round trip: it is read from an object but
 * written as plain text.
 */
#include "core/domain/json/decode_error.h"
#include "core/domain/resource/resource.h"

#include "support/decode_failure.h"
#include "support/json_fixture.h"
#include "support/json_member.h"

#include <QSet>
#include <QTest>

namespace {
// QJsonArray::at gives Undefined for an index out of range, and toObject turns that into an empty
// object, so a wrong index shows up as a decoding failure in the test that used it.
QJsonObject resourceFixture(int index) {
  return loadJsonFixtureArray(QStringLiteral("core/domain/resource/fixtures/resources.json"))
      .at(index)
      .toObject();
}

// Services come from the first resource: index 0 is the half day with a policy and a group, index
// 1 the hidden coffee.
QJsonObject serviceFixture(int index) {
  return resourceFixture(0).value("services").toArray().at(index).toObject();
}
} // namespace

Q_DECLARE_METATYPE(DecodeError::Kind)

class ResourceTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void decodesTheCatalogueWhole() {
    const Resource room = Resource::fromJson(resourceFixture(0));
    QCOMPARE(room.id, "12");
    QCOMPARE(room.parentId, "3");
    QCOMPARE(room.descriptionPlain, "Room with a view");
    QCOMPARE(room.category->pluralName, "Rooms");
    QCOMPARE(room.category->label, "person");
    QCOMPARE(room.maxQuantity, 4);
    QVERIFY(room.allowMultiService && room.createBookingSequence);
    QCOMPARE(room.bookingOptions.size(), 2);

    const Service halfDay = room.bookingOptions.at(0);
    QCOMPARE(halfDay.price, 12.0);
    QCOMPARE(halfDay.minDuration, 30);
    QCOMPARE(halfDay.billingPeriod, 60);
    QCOMPARE(halfDay.cancellationPolicy, "Free until one day before");
    QCOMPARE(halfDay.group, (ServiceGroup{"1", "Rentals"}));
    QVERIFY(halfDay.supportsInstantBooking);

    // A hidden service is still decoded and kept in the list with its flag set; decoding does not
    // filter.
    const Service coffee = room.bookingOptions.at(1);
    QCOMPARE(coffee.id, "3");
    QVERIFY(!coffee.supportsInstantBooking);
    QVERIFY(coffee.hidden);
    QCOMPARE(coffee.cancellationPolicy, std::nullopt);
    QCOMPARE(coffee.hasFlexibleDuration, std::nullopt);

    // The desk pins the empty forms: no services is an empty list and the quantity is 0, while
    // category and parent are nullopt.
    const Resource desk = Resource::fromJson(resourceFixture(1));
    QCOMPARE(desk.id, "42");
    QVERIFY(desk.bookingOptions.isEmpty());
    QCOMPARE(desk.maxQuantity, 0);
    QCOMPARE(desk.category, std::nullopt);
    QCOMPARE(desk.parentId, std::nullopt);
  }

  // Neither record carries a cancellation policy: the desk has no services and the coffee's policy
  // is nullopt. The half day would not compare equal after this trip, because its policy is
  // written as text and text reads as none.
  void encodingReadsBack() {
    const Resource desk = Resource::fromJson(resourceFixture(1));
    QCOMPARE(Resource::fromJson(desk.toJson()), desk);
    const Service coffee = Service::fromJson(serviceFixture(1));
    QCOMPARE(Service::fromJson(coffee.toJson()), coffee);
  }

  void equalServicesCountAsOne() {
    const Service halfDay = Service::fromJson(serviceFixture(0));
    Service renamed = halfDay;
    renamed.name = "Half a day";
    // Two of the three are separate decodings of the same JSON and collapse into one; the renamed
    // copy differs in its name alone and stays, which makes two.
    const QSet<Service> distinct{halfDay, Service::fromJson(serviceFixture(0)), renamed};
    QCOMPARE(distinct.size(), 2);
    QCOMPARE(qHash(halfDay, 0), qHash(Service::fromJson(serviceFixture(0)), 0));
  }

  void cancellationPolicyIsWrittenAsItsText() {
    // The object the server sends is not written back; the plain text is, and it reads as no policy.
    const QJsonObject written = Service::fromJson(serviceFixture(0)).toJson();
    QCOMPARE(written.value("cancellation_policy"), QJsonValue("Free until one day before"));
    QCOMPARE(Service::fromJson(written).cancellationPolicy, std::nullopt);
  }

  void readsTheCancellationPolicyOnlyFromAnObject_data() {
    QTest::addColumn<QJsonValue>("policy");
    QTest::addColumn<std::optional<QString>>("expected");
    // QTest checks a value's type against its column at run time, so the empty case needs a typed
    // optional and not a bare std::nullopt.
    const std::optional<QString> none;
    QTest::newRow("text") << QJsonValue("Free") << none;
    QTest::newRow("object with conditions")
        << QJsonValue(QJsonObject{{"formatted_conditions", "Free"}}) << std::optional<QString>("Free");
    // An object is not sufficient by itself: without "formatted_conditions", or with it null,
    // there is no policy and no error.
    QTest::newRow("object without conditions") << QJsonValue(QJsonObject{{"id", 1}}) << none;
    QTest::newRow("null conditions") << QJsonValue(QJsonObject{{"formatted_conditions", QJsonValue()}})
                                     << none;
    QTest::newRow("list") << QJsonValue(QJsonArray{"Free"}) << none;
  }

  void readsTheCancellationPolicyOnlyFromAnObject() {
    QFETCH(QJsonValue, policy);
    QFETCH(std::optional<QString>, expected);
    // The id is the one member added, because a service without it is refused.
    const QJsonObject json{{"id", "1"}, {"cancellation_policy", policy}};
    QCOMPARE(Service::fromJson(json).cancellationPolicy, expected);
  }

  void aBareReferenceIsAServiceButNoResource() {
    const QJsonObject reference{{"type", "services"}, {"id", "5"}};
    const Service service = Service::fromJson(reference);
    QCOMPARE(service.id, "5");
    QCOMPARE(service.name, std::nullopt);
    // Instant booking is on unless the JSON says otherwise, so a bare reference supports it.
    QVERIFY(service.supportsInstantBooking);
    // The same object fails as a resource because it has no name.
    QVERIFY_THROWS_EXCEPTION(DecodeError, Resource::fromJson(reference));
  }

  void refusesBrokenResources_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    const QJsonValue removed(QJsonValue::Undefined);
    QTest::newRow("no name") << "name" << removed;
    QTest::newRow("no id") << "id" << removed;
    // A null id is refused just as a missing one is, so null is not read as an empty id.
    QTest::newRow("null id") << "id" << QJsonValue();
    QTest::newRow("object id") << "id" << QJsonValue(QJsonObject{{"id", 1}});
    QTest::newRow("services not a list") << "services" << QJsonValue(QJsonObject{});
    // The dotted path reaches into the nested object. A category that is present must be well
    // formed, although the category as a whole may be absent.
    QTest::newRow("category id a number") << "category.id" << QJsonValue(8);
    QTest::newRow("category without plural name") << "category.plural_name" << removed;
    QTest::newRow("max quantity as text") << "max_sequence_quantity" << QJsonValue("4");
  }

  void refusesBrokenResources() {
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    const auto failure =
        decodeFailure([&] { Resource::fromJson(withMember(resourceFixture(0), path, value)); });
    // This must come before the kind is read: with no failure there is nothing to dereference.
    QVERIFY(failure);
    QCOMPARE(failure->kind(), DecodeError::Kind::type);
  }

  void refusesBrokenServices_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("null id") << "id" << QJsonValue();
    QTest::newRow("no id") << "id" << QJsonValue(QJsonValue::Undefined);
    // Numbers are not parsed out of text, so "12" is refused as a price.
    QTest::newRow("price as text") << "price" << QJsonValue("12");
    QTest::newRow("group id a number") << "group.id" << QJsonValue(1);
    QTest::newRow("group without name") << "group.name" << QJsonValue(QJsonValue::Undefined);
  }

  void refusesBrokenServices() {
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QVERIFY_THROWS_EXCEPTION(DecodeError, Service::fromJson(withMember(serviceFixture(0), path, value)));
  }
};

QTEST_APPLESS_MAIN(ResourceTest)
#include "resource_test.moc"
