/*
 * Checks the typed readers over a JSON object: whole numbers, reals, texts, flags, lists,
 * date-times and enumerations. Three kinds of decode error are told apart: type for a missing
 * value or the wrong JSON type, format for a value of the right type that cannot be used, and
 * argument for enumeration values. Enumerations go through decodeErrorType, which picks one of
 * four readers by mode and turns a decoded or absent value into text, so one table can hold values
 * and error messages.
 */
#include "core/domain/error/error_model.h"
#include "core/domain/json/json_reader.h"

#include <QJsonDocument>
#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(DecodeError::Kind)

namespace {
QJsonObject parse(const char* json) {
  return QJsonDocument::fromJson(json).object();
}

// required and requiredOr fail on a missing or null value, while optional and optionalOr give an
// empty result. The two modes ending in Or replace a text that matches no name by a fallback; the
// others fail on it.
enum class Mode { required, requiredOr, optional, optionalOr };

QString decodeErrorType(Mode mode, const QJsonObject& object) {
  const JsonReader r(object);
  const QString key = QStringLiteral("type");
  std::optional<ErrorType> result;
  switch (mode) {
  case Mode::required:
    result = r.requiredEnum<ErrorType>(key);
    break;
  case Mode::requiredOr:
    result = r.requiredEnumOr<ErrorType>(key, ErrorType::generalError);
    break;
  case Mode::optional:
    result = r.optionalEnum<ErrorType>(key);
    break;
  case Mode::optionalOr:
    result = r.optionalEnumOr<ErrorType>(key, ErrorType::generalError);
    break;
  }
  return result ? enumTable<ErrorType>().name(*result) : QStringLiteral("empty");
}

// Error messages are compared in full, so this list must follow the names and their order in the
// enumeration table whenever a value is added.
const QString kAllTypes = QStringLiteral(
    "generalError, reauthenticateRequiredError, connectionTimeout, receiveTimeout, noInternet, "
    "noConnectedPrinter, failedToPrint, resourceUnavailable, scanInvalid, scanAlreadyScanned, scanUnpaid, "
    "scanTooEarly, scanTooLate, noEmailRegistration, checkInNotAllowed, settingsCodeInvalid, "
    "scanResourceNotAllowed");
} // namespace

Q_DECLARE_METATYPE(Mode)

class JsonReaderTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void integersTruncateTowardZeroAndStayExact_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("5.7") << QByteArray(R"({"n": 5.7})") << qint64(5);
    QTest::newRow("-2.9") << QByteArray(R"({"n": -2.9})") << qint64(-2);
    // 2^53 + 1 has no exact double, so a detour through double would give 9007199254740992.
    QTest::newRow("beyond double precision")
        << QByteArray(R"({"n": 9007199254740993})") << qint64(9007199254740993LL);
    QTest::newRow("negative big") << QByteArray(R"({"n": -9007199254740993})") << qint64(-9007199254740993LL);
    QTest::newRow("largest") << QByteArray(R"({"n": 9223372036854775807})")
                             << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest") << QByteArray(R"({"n": -9223372036854775808})")
                              << std::numeric_limits<qint64>::min();
    // Doubles just below 2^63 lie 1024 apart, so the largest one is 2^63 - 1024, which is
    // 9223372036854774784.
    QTest::newRow("largest real below 2^63")
        << QByteArray(R"({"n": 9.2233720368547748e18})") << qint64(9223372036854774784LL);
    QTest::newRow("real just above -2^63 truncates")
        << QByteArray(R"({"n": -9.2233720368547748e18})") << qint64(-9223372036854774784LL);
  }

  // These are valid JSON numbers without a 64-bit integer. -2^63 itself still fits, so the row
  // below it uses the next double further down, -2^63 - 2048.
  void integersBeyond64BitsAreFormatErrors_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("1e19") << QByteArray(R"({"n": 1e19})");
    QTest::newRow("-1e19") << QByteArray(R"({"n": -1e19})");
    QTest::newRow("2^63") << QByteArray(R"({"n": 9223372036854775808})");
    QTest::newRow("below -2^63") << QByteArray(R"({"n": -9223372036854777856})");
    QTest::newRow("1e308") << QByteArray(R"({"n": 1e308})");
  }

  void integersBeyond64BitsAreFormatErrors() {
    QFETCH(QByteArray, json);
    const JsonReader r(QJsonDocument::fromJson(json).object());
    // The same field reads fine as a real, so the failures below come from the integer range and
    // not from the JSON.
    QCOMPARE(r.optionalDouble("n").has_value(), true);
    // The unary plus turns each lambda into a plain function pointer, which gives the three
    // readers one common type for the list. intOr must throw too: its default does not stand in
    // for a number out of range.
    for (const auto read : {+[](const JsonReader& reader) { return reader.requiredInt("n"); },
                            +[](const JsonReader& reader) { return *reader.optionalInt("n"); },
                            +[](const JsonReader& reader) { return reader.intOr("n", 0); }}) {
      try {
        read(r);
        QFAIL("decoded");
      } catch (const DecodeError& e) {
        QCOMPARE(e.kind(), DecodeError::Kind::format);
        QVERIFY(e.message().startsWith(u"\"n\""));
      }
    }
  }

  void integersTruncateTowardZeroAndStayExact() {
    QFETCH(QByteArray, json);
    QFETCH(qint64, expected);
    QCOMPARE(JsonReader(QJsonDocument::fromJson(json).object()).requiredInt("n"), expected);
  }

  void realFieldsTakeIntegers() { QCOMPARE(JsonReader(parse(R"({"n": 5})")).requiredDouble("n"), 5.0); }

  // No value is converted from another type: the text 5 is refused although it spells a number.
  void wrongOrMissingValuesAreTypeErrors_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("text in integer field") << QByteArray(R"({"n": "5"})");
    QTest::newRow("null in required field") << QByteArray(R"({"n": null})");
    QTest::newRow("missing") << QByteArray(R"({})");
    QTest::newRow("flag") << QByteArray(R"({"n": true})");
  }

  void wrongOrMissingValuesAreTypeErrors() {
    QFETCH(QByteArray, json);
    const JsonReader r(QJsonDocument::fromJson(json).object());
    try {
      r.requiredInt("n");
      QFAIL("decoded");
    } catch (const DecodeError& e) {
      QCOMPARE(e.kind(), DecodeError::Kind::type);
      QVERIFY(e.message().contains(u"\"n\""));
    }
  }

  void optionalAndDefaultedFields() {
    const JsonReader r(parse(R"({"a": null, "list": []})"));
    QCOMPARE(r.optionalString("a"), std::nullopt);
    QCOMPARE(r.optionalString("missing"), std::nullopt);
    QCOMPARE(r.stringOr("a", "fallback"), QStringLiteral("fallback"));
    QCOMPARE(r.boolOr("a"), false);
    // Optional allows for a missing or null member, not for one of the wrong type.
    QVERIFY_THROWS_EXCEPTION(DecodeError, JsonReader(parse(R"({"a": 1})")).optionalString("a"));
    QCOMPARE(r.listOr<ErrorModel>("list"), r.listOr<ErrorModel>("missing"));
  }

  void listElementOfWrongTypeFailsTheWholeList() {
    // The first element decodes on its own, since a title is enough; the 3 after it makes the
    // whole call throw instead of being skipped.
    QVERIFY_THROWS_EXCEPTION(
        DecodeError, JsonReader(parse(R"({"l": [{"title": "a"}, 3]})")).requiredList<ErrorModel>("l"));
    QVERIFY_THROWS_EXCEPTION(DecodeError, JsonReader(parse(R"({"l": ["a", 3]})")).requiredStringList("l"));
  }

  void malformedDateTimeIsAFormatError() {
    try {
      // The value is a text as expected, only not in an accepted date form, hence format and not
      // type.
      JsonReader(parse(R"({"at": "16.12.2026"})")).requiredDateTime("at");
      QFAIL("decoded");
    } catch (const DecodeError& e) {
      QCOMPARE(e.kind(), DecodeError::Kind::format);
    }
  }

  void enumerationModes_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("result"); // a value name, "empty", or the error message

    const QString missing = QStringLiteral("A value must be provided. Supported values: ") + kAllTypes;
    const QString noMatch = QStringLiteral("`usb` is not one of the supported values: ") + kAllTypes;
    const QByteArray absent = "{}";
    const QByteArray null = R"({"type": null})";
    const QByteArray usb = R"({"type": "usb"})";

    QTest::newRow("required, missing") << Mode::required << absent << missing;
    QTest::newRow("required, null") << Mode::required << null << missing;
    QTest::newRow("required, no match") << Mode::required << usb << noMatch;
    QTest::newRow("required, match") << Mode::required << QByteArray(R"({"type": "scanUnpaid"})")
                                     << QStringLiteral("scanUnpaid");
    QTest::newRow("required or, missing") << Mode::requiredOr << absent << missing;
    QTest::newRow("required or, null") << Mode::requiredOr << null << missing;
    QTest::newRow("required or, no match") << Mode::requiredOr << usb << QStringLiteral("generalError");
    QTest::newRow("optional, missing") << Mode::optional << absent << QStringLiteral("empty");
    QTest::newRow("optional, null") << Mode::optional << null << QStringLiteral("empty");
    QTest::newRow("optional, no match") << Mode::optional << usb << noMatch;
    // A number is not a type error here: it is reported as an unmatched value, with 3 quoted in
    // the message like a text.
    QTest::newRow("optional, number")
        << Mode::optional << QByteArray(R"({"type": 3})")
        << QStringLiteral("`3` is not one of the supported values: ") + kAllTypes;
    // Matching is case-sensitive, so scanUnpaid in capitals is an unknown value.
    QTest::newRow("optional, case differs")
        << Mode::optional << QByteArray(R"({"type": "SCANUNPAID"})")
        << QStringLiteral("`SCANUNPAID` is not one of the supported values: ") + kAllTypes;
    QTest::newRow("optional or, missing") << Mode::optionalOr << absent << QStringLiteral("empty");
    QTest::newRow("optional or, null") << Mode::optionalOr << null << QStringLiteral("empty");
    QTest::newRow("optional or, no match") << Mode::optionalOr << usb << QStringLiteral("generalError");
  }

  void enumerationModes() {
    QFETCH(Mode, mode);
    QFETCH(QByteArray, json);
    QFETCH(QString, result);
    try {
      // The result column serves both outcomes: a value name or the word empty here, the exact
      // message in the handler. A row that meets the wrong outcome fails either way, since no
      // message equals a value name.
      QCOMPARE(decodeErrorType(mode, QJsonDocument::fromJson(json).object()), result);
    } catch (const DecodeError& e) {
      QCOMPARE(e.kind(), DecodeError::Kind::argument);
      QCOMPARE(e.message(), result);
    }
  }
};

QTEST_APPLESS_MAIN(JsonReaderTest)
#include "json_reader_test.moc"
