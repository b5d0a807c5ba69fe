/*
 * Pins the JSON that a signature result encodes to, and the way its copies behave. Rows are built
 * by chaining copies from one default value, and the encoded object is compared whole, so an extra
 * key fails just like a missing or wrong one.
 */
#include "core/domain/checkout_form/document_signature_result.h"

#include <QJsonDocument>
#include <QTest>

Q_DECLARE_METATYPE(DocumentSignatureResult)

class DocumentSignatureResultTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void encodesExactlyItsThreeKeys_data() {
    QTest::addColumn<DocumentSignatureResult>("result");
    QTest::addColumn<QByteArray>("expected");
    const DocumentSignatureResult fresh;
    QTest::newRow("fresh") << fresh
                           << QByteArray(R"({"accepted": false, "send_copy": false, "signature": null})");
    QTest::newRow("accepted with a copy")
        << fresh.withAccepted(true).withSendCopy(true)
        << QByteArray(R"({"accepted": true, "send_copy": true, "signature": null})");
    QTest::newRow("signed") << fresh.withAccepted(true).withSignature(QStringLiteral("<svg/>"))
                            << QByteArray(R"({"accepted": true, "send_copy": false, "signature": "<svg/>"})");
    // Clearing has to bring back an explicit null, so this row expects the same object as the
    // fresh one.
    QTest::newRow("signature cleared")
        << fresh.withSignature(QStringLiteral("<svg/>")).withSignature(std::nullopt)
        << QByteArray(R"({"accepted": false, "send_copy": false, "signature": null})");
  }

  void encodesExactlyItsThreeKeys() {
    QFETCH(DocumentSignatureResult, result);
    QFETCH(QByteArray, expected);
    // Comparing parsed objects makes spacing and key order in the expected text irrelevant.
    QCOMPARE(result.toJson(), QJsonDocument::fromJson(expected).object());
  }

  void copiesChangeOneFieldOnly() {
    // Starting from a set signature exposes a copy that loses the fields it was not asked to
    // change.
    const auto signedResult = DocumentSignatureResult{}.withSignature(QStringLiteral("<svg/>"));
    QCOMPARE(signedResult.withAccepted(true),
             (DocumentSignatureResult{true, false, QStringLiteral("<svg/>")}));
    QCOMPARE(signedResult.withSendCopy(true),
             (DocumentSignatureResult{false, true, QStringLiteral("<svg/>")}));
  }
};

QTEST_APPLESS_MAIN(DocumentSignatureResultTest)
#include "document_signature_result_test.moc"
