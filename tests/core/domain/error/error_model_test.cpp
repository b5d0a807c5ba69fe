/*
 * Checks how transport failures turn into error types and how error models travel through JSON,
 * comparison and text. The first test is table-driven: failure kind, message and HTTP status go
 * in, an optional error type comes out. The others build models directly or decode short JSON
 * snippets, then compare the models, their round trip or the errors thrown.
 */
#include "core/domain/error/error_model.h"
#include "core/domain/json/decode_error.h"
#include "core/domain/result/result.h"

#include <QJsonDocument>
#include <QTest>

Q_DECLARE_METATYPE(TransportFailure)
Q_DECLARE_METATYPE(std::optional<ErrorType>)

namespace {
// Text that is not valid JSON, or whose top is not an object, gives an empty object here, not an
// error.
QJsonObject parse(const char* json) {
  return QJsonDocument::fromJson(json).object();
}
} // namespace

class ErrorModelTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void httpFailuresMapToErrorTypes_data() {
    QTest::addColumn<TransportFailure>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status");
    QTest::addColumn<std::optional<ErrorType>>("expected");
    using F = TransportFailure;
    using T = ErrorType;
    const std::optional<ErrorType> none;

    // The status can outrank the failure kind: a receive time-out gives receiveTimeout with status
    // 400, but 401 turns it into reauthenticateRequiredError. A status of 500 likewise overrides
    // connectionError.
    QTest::newRow("401 beats a time-out")
        << F::receiveTimeout << "" << 401 << std::optional(T::reauthenticateRequiredError);
    QTest::newRow("403") << F::badResponse << "" << 403 << std::optional(T::reauthenticateRequiredError);
    QTest::newRow("500 whatever the kind")
        << F::connectionError << "" << 500 << std::optional(T::generalError);
    QTest::newRow("404") << F::badResponse << "" << 404 << none;
    QTest::newRow("422") << F::badResponse << "" << 422 << none;
    QTest::newRow("502") << F::badResponse << "" << 502 << none;
    QTest::newRow("connect time-out")
        << F::connectionTimeout << "" << 400 << std::optional(T::connectionTimeout);
    // Unlike the connect and receive time-outs, a send time-out has no error type of its own and
    // gives an empty result.
    QTest::newRow("send time-out") << F::sendTimeout << "" << 400 << none;
    QTest::newRow("receive time-out") << F::receiveTimeout << "" << 400 << std::optional(T::receiveTimeout);
    QTest::newRow("bad certificate") << F::badCertificate << "" << 400 << none;
    QTest::newRow("cancelled") << F::cancel << "" << 400 << none;
    QTest::newRow("connection error")
        << F::connectionError << "refused" << 400 << std::optional(T::noInternet);
    // The lookup text is found inside the message, after the leading x, and makes even an unknown
    // failure count as noInternet.
    QTest::newRow("host lookup anywhere")
        << F::unknown << "x Failed host lookup: 'b.kiosk.test'" << 400 << std::optional(T::noInternet);
    QTest::newRow("unknown, other message") << F::unknown << "socket closed" << 400 << none;
  }

  void httpFailuresMapToErrorTypes() {
    QFETCH(TransportFailure, failure);
    QFETCH(QString, message);
    QFETCH(int, status);
    QFETCH(std::optional<ErrorType>, expected);
    // An empty message column stands for no message at all.
    const auto text = message.isEmpty() ? std::nullopt : std::optional<QString>(message);
    QCOMPARE(errorTypeFor(failure, text, status), expected);
  }

  void decodesWithOptionalParts() {
    const auto onlyTitle = ErrorModel::fromJson(parse(R"({"title": "Not found"})"));
    QCOMPARE(onlyTitle, (ErrorModel{"Not found", std::nullopt, std::nullopt, std::nullopt}));

    const auto full = ErrorModel::fromJson(parse(
        R"({"title": "", "detail": "d", "type": "scanAlreadyScanned",
            "scanMeta": {"scanned_at": "2026-12-16T08:30:00Z", "allowed_advance": 15}})"));
    QCOMPARE(full.type, ErrorType::scanAlreadyScanned);
    QVERIFY(full.scanMeta->scannedAt->isUtc());
    QCOMPARE(ErrorModel::fromJson(full.toJson()), full);
  }

  void refusesWithoutTitleOrWithUnknownType() {
    QVERIFY_THROWS_EXCEPTION(DecodeError,
                             ErrorModel::fromJson(parse(R"({"detail": "x", "type": "noInternet"})")));
    // An empty title is accepted in the full example above, so what fails here is the type that
    // matches no known name.
    QVERIFY_THROWS_EXCEPTION(DecodeError, ErrorModel::fromJson(parse(R"({"title": "", "type": "offline"})")));
  }

  void scanMetaKeepsTheNumberAsSent() {
    QCOMPARE(
        ScanMeta::fromJson(parse(R"({"allowed_advance": 15})")).toJson().value("allowed_advance").toVariant(),
        QVariant(qint64(15)));
    // 7.5 keeps its fraction, which a whole-number field would cut to 7.
    QCOMPARE(ScanMeta::fromJson(parse(R"({"allowed_advance": 7.5})")).allowedAdvance->toDouble(), 7.5);
    QCOMPARE(ScanMeta::fromJson(parse(R"({"scanned_at": null})")).scannedAt, std::nullopt);
  }

  void wrappersCompareErrorsInOrder() {
    const auto a = ErrorModel::local(ErrorType::noInternet);
    const auto b = ErrorModel::local(ErrorType::generalError);
    QCOMPARE(Result<int>::failure({a, b}), Result<int>::failure({a, b}));
    // The same two errors in another order make a different result.
    QVERIFY(Result<int>::failure({a, b}) != Result<int>::failure({b, a}));
    QVERIFY(!Result<int>::none().isFailure());
  }

  void textFormPrintsNullForEmptyFields() {
    // An empty title prints as nothing, whereas the absent detail and scanMeta print the word
    // null.
    QCOMPARE(ErrorModel::local(ErrorType::noInternet).toString(),
             QStringLiteral("ErrorModel(title: , detail: null, type: ErrorType.noInternet, scanMeta: null)"));
  }
};

QTEST_APPLESS_MAIN(ErrorModelTest)
#include "error_model_test.moc"
