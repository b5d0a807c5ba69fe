/*
 * A scan answer is decoded, encoded again and broken one member at a time, and each scan status is
 * mapped to the error it shows as. The failure kinds follow a pattern: a missing structural member
 * is a type failure, while a missing, null or unknown enum value is an argument failure. The JSON
 * spelling of enum values is snake case and differs from the C++ enumerators.
 */
#include "core/domain/json/decode_error.h"
#include "core/domain/scan/scan_result.h"

#include "support/decode_failure.h"
#include "support/json_fixture.h"
#include "support/json_member.h"

#include <QTest>

namespace {
QJsonObject scanFixture() {
  return loadJsonFixture(QStringLiteral("core/domain/scan/fixtures/scan.json"));
}
} // namespace

// These types are used as data columns, and QFETCH retrieves them through Qt's metatype system.
Q_DECLARE_METATYPE(DecodeError::Kind)
Q_DECLARE_METATYPE(ScanStatus)
Q_DECLARE_METATYPE(std::optional<ErrorType>)

class ScanResultTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void decodesTheScanAnswer() {
    const ScanResult scan = ScanResult::fromJson(scanFixture());
    QCOMPARE(scan.scanType, ScanType::checkIn);
    QCOMPARE(scan.status, ScanStatus::tooEarly);
    // The allowed advance is kept as raw JSON, so it is compared with a QJsonValue and not with an
    // int.
    QCOMPARE(scan.meta->allowedAdvance, QJsonValue(15));
    QCOMPARE(scan.scannable.number, "B-2026-0042");
    QCOMPARE(scan.scannable.resource->category->name, "Room");
    QCOMPARE(scan.scannable.service->name, "Half day");
    QCOMPARE(ScanResult::fromJson(scan.toJson()), scan);
    // The round trip above would also pass if both directions shared a wrong spelling; this line
    // fixes the text that is written.
    QCOMPARE(scan.toJson().value("scan_type"), QJsonValue("check_in"));
  }

  void refusesBrokenScans_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<DecodeError::Kind>("kind");
    const QJsonValue removed(QJsonValue::Undefined);
    QTest::newRow("no scannable") << "scannable" << removed << DecodeError::Kind::type;
    QTest::newRow("scannable without number") << "scannable.number" << removed << DecodeError::Kind::type;
    QTest::newRow("unknown status") << "status" << QJsonValue("later") << DecodeError::Kind::argument;
    // Leaving out the status gives the same kind as an unknown one, unlike the missing scannable
    // above.
    QTest::newRow("no status") << "status" << removed << DecodeError::Kind::argument;
    QTest::newRow("null scan type") << "scan_type" << QJsonValue() << DecodeError::Kind::argument;
    // "checkIn" is the enumerator's name, not its JSON form "check_in", and must not be accepted.
    QTest::newRow("camel-case scan type")
        << "scan_type" << QJsonValue("checkIn") << DecodeError::Kind::argument;
  }

  void refusesBrokenScans() {
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(DecodeError::Kind, kind);
    const auto failure = decodeFailure([&] { ScanResult::fromJson(withMember(scanFixture(), path, value)); });
    // If decoding succeeds, the test stops here instead of reading the kind of a failure that does
    // not exist.
    QVERIFY(failure);
    QCOMPARE(failure->kind(), kind);
  }

  void anUnknownStatusNamesTheSupportedValues() {
    const auto failure =
        decodeFailure([&] { ScanResult::fromJson(withMember(scanFixture(), "status", "later")); });
    QVERIFY(failure);
    // The whole message is compared, so adding, renaming or reordering a status changes this
    // expectation as well.
    QCOMPARE(failure->message(),
             "`later` is not one of the supported values: valid, invalid, scanned, unpaid, "
             "too_early, too_late, resource_not_allowed");
  }

  // There is a row for each of the seven statuses listed in the message above; a new status needs
  // one here too.
  void refusedScansShowAsTheirErrors_data() {
    QTest::addColumn<ScanStatus>("status");
    QTest::addColumn<std::optional<ErrorType>>("expected");
    using S = ScanStatus;
    using T = ErrorType;
    // A valid scan is the one status without an error, so it maps to an empty optional.
    QTest::newRow("valid") << S::valid << std::optional<ErrorType>();
    QTest::newRow("invalid") << S::invalid << std::optional(T::scanInvalid);
    QTest::newRow("scanned") << S::scanned << std::optional(T::scanAlreadyScanned);
    QTest::newRow("unpaid") << S::unpaid << std::optional(T::scanUnpaid);
    QTest::newRow("too early") << S::tooEarly << std::optional(T::scanTooEarly);
    QTest::newRow("too late") << S::tooLate << std::optional(T::scanTooLate);
    QTest::newRow("resource not allowed")
        << S::resourceNotAllowed << std::optional(T::scanResourceNotAllowed);
  }

  void refusedScansShowAsTheirErrors() {
    QFETCH(ScanStatus, status);
    QFETCH(std::optional<ErrorType>, expected);
    QCOMPARE(errorType(status), expected);
  }
};

QTEST_APPLESS_MAIN(ScanResultTest)
#include "scan_result_test.moc"
