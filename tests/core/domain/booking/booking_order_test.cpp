/*
 * Checks how a booking is decoded from JSON and written back. The cases start from one fixture and
 * change single members with withMember(), so that a different result comes from that change.
 * Broken input must end in a DecodeError, whose kind separates a wrong type, a bad argument and a
 * bad format.
 */
#include "core/domain/booking/booking_order.h"
#include "core/domain/json/decode_error.h"

#include "support/decode_failure.h"
#include "support/json_fixture.h"
#include "support/json_member.h"

#include <QTest>

namespace {
QJsonObject bookingFixture() {
  return loadJsonFixture(QStringLiteral("core/domain/booking/fixtures/booking.json"));
}
} // namespace

// The data tables carry these enums as columns, which need a metatype.
Q_DECLARE_METATYPE(DecodeError::Kind)
Q_DECLARE_METATYPE(BookingStatus)

class BookingOrderTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void decodesTheBookingRead() {
    const BookingOrder booking = BookingOrder::fromJson(bookingFixture());
    QCOMPARE(booking.id, "42");
    QCOMPARE(booking.number, "B-2026-0042");
    QCOMPARE(booking.code, "!TIX8f3a");
    QCOMPARE(booking.status, BookingStatus::accepted);
    // The end keeps its microseconds: .000250 would be lost at millisecond precision.
    QCOMPARE(booking.endDate.toIso8601(), "2026-12-16T09:30:00.000250Z");
    QCOMPARE(booking.checkInDate, std::nullopt);
    QCOMPARE(booking.checkOutDate, std::nullopt);
    QCOMPARE(booking.resource->parentId, "3");
    QCOMPARE(booking.service->id, "7");
    QCOMPARE(booking.queueTicket, QueueTicket{"A17"});
    QCOMPARE(BookingOrder::fromJson(booking.toJson()), booking);
  }

  void emptyRelationshipsAreAbsent() {
    QJsonObject json = withMember(bookingFixture(), "queue_ticket", QJsonValue());
    json = withMember(json, "resource", QJsonValue());
    // Without a value the member is taken away, while the two above are set to null; both forms
    // must read as absent.
    json = withMember(json, "service");
    const BookingOrder booking = BookingOrder::fromJson(json);
    QCOMPARE(booking.queueTicket, std::nullopt);
    QCOMPARE(booking.resource, std::nullopt);
    QCOMPARE(booking.service, std::nullopt);
    // A missing member would read as undefined, which is not equal to null, so the absent ticket
    // has to be written as an explicit null.
    QCOMPARE(booking.toJson().value("queue_ticket"), QJsonValue());
  }

  void unknownStatusesAreNone_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<BookingStatus>("expected");
    QTest::newRow("known") << "canceled" << BookingStatus::canceled;
    QTest::newRow("unknown") << "pending" << BookingStatus::none;
    // Statuses are matched with their case, so this one is as unknown as pending.
    QTest::newRow("other case") << "ACCEPTED" << BookingStatus::none;
  }

  void unknownStatusesAreNone() {
    QFETCH(QString, status);
    QFETCH(BookingStatus, expected);
    QCOMPARE(BookingOrder::fromJson(withMember(bookingFixture(), "status", status)).status, expected);
  }

  void refusesBrokenBookings_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<DecodeError::Kind>("kind");
    // Setting an undefined value removes the member, so one column covers missing, null and wrong
    // values.
    const QJsonValue removed(QJsonValue::Undefined);
    QTest::newRow("no id") << "id" << removed << DecodeError::Kind::type;
    QTest::newRow("null id") << "id" << QJsonValue() << DecodeError::Kind::type;
    QTest::newRow("no number") << "number" << removed << DecodeError::Kind::type;
    QTest::newRow("number a number") << "number" << QJsonValue(42) << DecodeError::Kind::type;
    // A missing or null status is refused, while a text that is not known becomes none.
    QTest::newRow("no status") << "status" << removed << DecodeError::Kind::argument;
    QTest::newRow("null status") << "status" << QJsonValue() << DecodeError::Kind::argument;
    QTest::newRow("null start") << "start_date" << QJsonValue() << DecodeError::Kind::type;
    // A text that is no date is a format error; null in place of a date, as above, is a type
    // error.
    QTest::newRow("end not a date") << "end_date" << QJsonValue("soon") << DecodeError::Kind::format;
    QTest::newRow("check-in not a date") << "check_in_date" << QJsonValue("x") << DecodeError::Kind::format;
    // A relationship holding only type and id is refused, not read as absent.
    QTest::newRow("bare resource reference")
        << "resource" << QJsonValue(QJsonObject{{"type", "resources"}, {"id", "12"}})
        << DecodeError::Kind::type;
    QTest::newRow("bare queue ticket reference")
        << "queue_ticket" << QJsonValue(QJsonObject{{"type", "queue-tickets"}, {"id", "q1"}})
        << DecodeError::Kind::type;
  }

  void refusesBrokenBookings() {
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(DecodeError::Kind, kind);
    const auto failure =
        decodeFailure([&] { BookingOrder::fromJson(withMember(bookingFixture(), path, value)); });
    // Ends the test when nothing was thrown, before failure is dereferenced.
    QVERIFY(failure);
    QCOMPARE(failure->kind(), kind);
  }

  void aMissingStatusNamesTheSupportedValues() {
    const auto failure =
        decodeFailure([&] { BookingOrder::fromJson(withMember(bookingFixture(), "status")); });
    QVERIFY(failure);
    QCOMPARE(failure->message(), "A value must be provided. Supported values: reserved, requested, accepted, "
                                 "rejected, canceled, expired, none");
  }
};

// No application object is made, since decoding needs no event loop.
QTEST_APPLESS_MAIN(BookingOrderTest)
#include "booking_order_test.moc"
