/*
 * Checks how service intervals, service configurations and availability periods are read from
 * JSON, and that writing them out and reading them back gives an equal value. The refusal tests
 * start from a fixture that decodes, change or remove one member by its path and expect a
 * DecodeError of a given kind. A missing member or a wrong JSON type counts as a type error, while
 * a value of a readable type whose content does not fit counts as a format error. The serviceIds
 * table tests skip JSON and set the quantities directly.
 */
#include "core/domain/availability/availability_period.h"
#include "core/domain/json/decode_error.h"
#include "core/domain/service_configuration/service_configuration.h"
#include "core/domain/service_configuration/service_interval.h"

#include "support/decode_failure.h"
#include "support/json_fixture.h"
#include "support/json_member.h"

#include <QTest>

namespace {
const QString kFolder = QStringLiteral("core/domain/service_configuration/fixtures/");

QJsonObject intervalFixture(int index) {
  return loadJsonFixtureArray(kFolder + "start_intervals.json").at(index).toObject();
}

QJsonObject configurationFixture() {
  return loadJsonFixture(kFolder + "service_configuration.json");
}

// Fills in nothing but the id, which is enough for serviceIds(): it is the part of a service that
// ends up in the list.
ServiceQuantity quantityOf(const QString& id, qint64 quantity) {
  Service service;
  service.id = id;
  return ServiceQuantity{quantity, service};
}

// A time of day is held as a DateTime on 1970-01-01 in the device's zone, so the expected value
// has to be built on that same day and as local time to compare equal.
DateTime localTime(int hour, int minute, int second) {
  return DateTime::fromQDateTime(QDateTime(QDate(1970, 1, 1), QTime(hour, minute, second), Qt::LocalTime));
}
} // namespace

// Test data columns are stored and fetched by metatype, so the types used in addColumn and QFETCH
// are declared here. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(DecodeError::Kind)
Q_DECLARE_METATYPE(QList<ServiceQuantity>)

class ServiceConfigurationTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void intervalsDecodeWhole() {
    const ServiceInterval full = ServiceInterval::fromJson(intervalFixture(0));
    QVERIFY(!full.available);
    QCOMPARE(full.messages, QStringList{"Fully booked"});
    QCOMPARE(full.serviceId, "7");
    QCOMPARE(full.dateTime, std::nullopt);

    const ServiceInterval open = ServiceInterval::fromJson(intervalFixture(1));
    QVERIFY(open.available);
    QCOMPARE(open.resources, (QList<qint64>{3, 5, 7}));
    QCOMPARE(open.numAvailable, 2);
    QCOMPARE(open.remainingNumAvailable, 1);
    QCOMPARE(open.serviceId, std::nullopt);
    QCOMPARE(open.startDate, *DateTime::parse(u"2026-12-16T07:30:00Z"));
    QVERIFY(open.startDate.isUtc());
    QCOMPARE(ServiceInterval::fromJson(open.toJson()), open);
  }

  void refusesBrokenIntervals_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<DecodeError::Kind>("kind");
    // Undefined stands for "no such member" in Qt's JSON classes, unlike null, which is a value
    // that is present.
    const QJsonValue removed(QJsonValue::Undefined);
    // Text in a resource id gets as far as being parsed as an integer, so "x" and "7.5" fail as
    // format errors; a flag such as true is refused by its JSON type alone.
    QTest::newRow("resource id text that is no integer")
        << "resource_ids" << QJsonValue(QJsonArray{"x"}) << DecodeError::Kind::format;
    QTest::newRow("resource id text with a fraction")
        << "resource_ids" << QJsonValue(QJsonArray{"7.5"}) << DecodeError::Kind::format;
    QTest::newRow("resource id a flag")
        << "resource_ids" << QJsonValue(QJsonArray{true}) << DecodeError::Kind::type;
    QTest::newRow("no resource ids") << "resource_ids" << removed << DecodeError::Kind::type;
    QTest::newRow("message not a text") << "messages" << QJsonValue(QJsonArray{1}) << DecodeError::Kind::type;
    QTest::newRow("no availability") << "available" << removed << DecodeError::Kind::type;
    QTest::newRow("no quota") << "quota" << removed << DecodeError::Kind::type;
    QTest::newRow("start no date") << "start_date" << QJsonValue("tomorrow") << DecodeError::Kind::format;
    QTest::newRow("no end") << "end_date" << removed << DecodeError::Kind::type;
  }

  void refusesBrokenIntervals() {
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(DecodeError::Kind, kind);
    // Fixture 1 is the open interval that intervalsDecodeWhole() reads without error, so the one
    // changed member must be the cause of the failure.
    const auto failure =
        decodeFailure([&] { ServiceInterval::fromJson(withMember(intervalFixture(1), path, value)); });
    QVERIFY(failure);
    QCOMPARE(failure->kind(), kind);
  }

  void configurationTakesMetaOverData() {
    const ServiceConfiguration configuration = ServiceConfiguration::fromDocument(configurationFixture());
    QCOMPARE(configuration.id, "cfg-1");
    // durationsDefaultToZero() empties meta, leaves data's maximum alone and gets 0, so the 240
    // below comes from meta.
    QCOMPARE(configuration.minDuration, 60);
    QCOMPARE(configuration.maxDuration, 240);
    QCOMPARE(configuration.nextDate, DateTime::parse(u"2026-12-17T08:00:00Z"));
    QCOMPARE(configuration.main.bookingInterval, 15);
    QCOMPARE(configuration.services.at(2).id, "9");
    QCOMPARE(configuration.serviceIds(), (QStringList{"4", "4", "9"}));
    QCOMPARE(configuration.defaultStartTime, localTime(8, 30, 0));
    QVERIFY(!configuration.defaultStartTime.isUtc());
    // fromDocument() reads the document with its data and meta parts, while fromJson() reads back
    // what toJson() writes, where the two are already merged.
    QCOMPARE(ServiceConfiguration::fromJson(configuration.toJson()), configuration);
    // The carrier day 1970-01-01 is dropped on writing: just the wall time goes out, seconds
    // included, in the form the decoder demands.
    QCOMPARE(configuration.toJson().value("default_start_time"), QJsonValue("08:30:00"));
  }

  void durationsDefaultToZero() {
    QJsonObject document = withMember(configurationFixture(), "data.min_duration");
    // Meta is emptied rather than removed, because a document without meta is refused as a type
    // error.
    document = withMember(document, "meta", QJsonObject{});
    const ServiceConfiguration configuration = ServiceConfiguration::fromDocument(document);
    QCOMPARE(configuration.minDuration, 0);
    QCOMPARE(configuration.maxDuration, 0);
    QCOMPARE(configuration.nextDate, std::nullopt);
  }

  void refusesBrokenConfigurations_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<DecodeError::Kind>("kind");
    const QJsonValue removed(QJsonValue::Undefined);
    QTest::newRow("no meta") << "meta" << removed << DecodeError::Kind::type;
    QTest::newRow("no data") << "data" << removed << DecodeError::Kind::type;
    QTest::newRow("id a number") << "data.id" << QJsonValue(1) << DecodeError::Kind::type;
    QTest::newRow("no main service") << "data.main_service" << removed << DecodeError::Kind::type;
    QTest::newRow("no quantities") << "data.services_with_quantity" << removed << DecodeError::Kind::type;
    QTest::newRow("no unit") << "data.unit" << removed << DecodeError::Kind::type;
    // QJsonValue() is JSON null, so the member stays in meta with a null value; a required flag
    // must not quietly turn into false.
    QTest::newRow("meta nulls a required flag")
        << "meta.has_flexible_duration" << QJsonValue() << DecodeError::Kind::type;
    // The time must be a full 24-hour HH:mm:ss: "08:30" lacks the seconds, "24:00:00" has an hour
    // past 23, and "8:30:00 AM" carries a day-half marker.
    QTest::newRow("start time without seconds")
        << "data.default_start_time" << QJsonValue("08:30") << DecodeError::Kind::format;
    QTest::newRow("start time past midnight")
        << "data.default_start_time" << QJsonValue("24:00:00") << DecodeError::Kind::format;
    QTest::newRow("start time on a 12-hour clock")
        << "data.default_start_time" << QJsonValue("8:30:00 AM") << DecodeError::Kind::format;
    // Builds a list with one otherwise complete entry, so that a refusal can be blamed on the
    // quantity. It takes a double because that is how a JSON number such as 1e19 arrives.
    const auto quantities = [](double quantity) {
      return QJsonValue(QJsonArray{
          QJsonObject{{"quantity", quantity}, {"service", QJsonObject{{"id", "4"}, {"type", "services"}}}}});
    };
    // 1e19 is above the qint64 maximum of about 9.2e18, so converting it without a range check
    // first would be undefined behaviour.
    QTest::newRow("a quantity past 64 bits")
        << "data.services_with_quantity" << quantities(1e19) << DecodeError::Kind::format;
    // 1e15 fits into qint64 and is exact as a double, so only an upper bound on quantities can
    // refuse it. The bound matters because serviceIds() adds one list entry per unit.
    QTest::newRow("a quantity no visitor chooses")
        << "data.services_with_quantity" << quantities(1e15) << DecodeError::Kind::format;
    QTest::newRow("start time a number")
        << "data.default_start_time" << QJsonValue(830) << DecodeError::Kind::type;
  }

  void refusesBrokenConfigurations() {
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(DecodeError::Kind, kind);
    const auto failure = decodeFailure(
        [&] { ServiceConfiguration::fromDocument(withMember(configurationFixture(), path, value)); });
    QVERIFY(failure);
    QCOMPARE(failure->kind(), kind);
  }

  void serviceIdsRepeatEachServiceByItsQuantity_data() {
    QTest::addColumn<QList<ServiceQuantity>>("quantities");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << QList<ServiceQuantity>{} << QStringList{};
    QTest::newRow("in order") << QList<ServiceQuantity>{quantityOf("4", 2), quantityOf("9", 1)}
                              << QStringList{"4", "4", "9"};
    QTest::newRow("zero adds nothing")
        << QList<ServiceQuantity>{quantityOf("4", 0), quantityOf("9", 1)} << QStringList{"9"};
    // Equal ids that are apart stay apart: 9, 4, 9 is neither sorted nor grouped into 9, 9, 4.
    QTest::newRow("order kept, not sorted")
        << QList<ServiceQuantity>{quantityOf("9", 1), quantityOf("4", 1), quantityOf("9", 1)}
        << QStringList{"9", "4", "9"};
  }

  void serviceIdsRepeatEachServiceByItsQuantity() {
    QFETCH(QList<ServiceQuantity>, quantities);
    QFETCH(QStringList, expected);
    // A default-built configuration is enough, since the ids come from quantities and not from the
    // main service or the services list.
    ServiceConfiguration configuration;
    configuration.quantities = quantities;
    QCOMPARE(configuration.serviceIds(), expected);
  }

  void availabilityPeriodsDefaultTheirQuota() {
    const QJsonArray periods = loadJsonFixture(kFolder + "availability_periods.json").value("12").toArray();
    const AvailabilityPeriod today = AvailabilityPeriod::fromJson(periods.at(0).toObject());
    QCOMPARE(today.quota, 2);
    QCOMPARE(today.endDate, *DateTime::parse(u"2026-12-16T17:00:00Z"));
    QCOMPARE(AvailabilityPeriod::fromJson(periods.at(1).toObject()).quota, 0);
    QCOMPARE(AvailabilityPeriod::fromJson(today.toJson()), today);
    // A start date has no fallback: decoding without it throws instead of making one up.
    QVERIFY_THROWS_EXCEPTION(
        DecodeError, AvailabilityPeriod::fromJson(withMember(periods.at(0).toObject(), "start_date")));
  }
};

// The test class is defined in this .cpp, so its generated moc code has to be included below,
// after the class. No application object is created.
QTEST_APPLESS_MAIN(ServiceConfigurationTest)
#include "service_configuration_test.moc"
