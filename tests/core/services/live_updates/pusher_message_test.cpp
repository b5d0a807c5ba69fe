/*
 * Checks the message type that turns live-update frames into text and back, without a network or
 * event loop. Parsing yields an empty optional for unusable frames, and the two data accessors are
 * fed JSON values directly, bypassing the parser. The table-driven tests pair a _data method,
 * which fills the rows, with the method of the same name that runs once per row.
 */
#include "core/services/live_updates/pusher_message.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

class PusherMessageTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // The rows fail at different depths: text that is not JSON or is empty, JSON whose top level is
  // an array, an object lacking the event, and an event of the wrong type. The number 7 matters
  // because QJsonValue::toString() would quietly give an empty name for it.
  void parseRefusesFramesWithoutATextEvent_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("not JSON") << QStringLiteral("hello");
    QTest::newRow("array") << QStringLiteral("[{\"event\":\"a\"}]");
    QTest::newRow("no event") << QStringLiteral("{\"data\":\"{}\"}");
    QTest::newRow("numeric event") << QStringLiteral("{\"event\":7}");
    QTest::newRow("empty") << QString();
  }
  void parseRefusesFramesWithoutATextEvent() {
    QFETCH(QString, text);
    QVERIFY(!PusherMessage::parse(text).has_value());
  }

  // The payload contains quotes of its own, so it must be escaped on writing and unescaped on
  // parsing to come back identical.
  void channelEventSurvivesTheWire() {
    const PusherMessage sent = PusherMessage::channelEvent(QStringLiteral("display-panels.7"),
                                                           QStringLiteral("display-panels.updated"),
                                                           QStringLiteral("{\"data\":{\"id\":\"7\"}}"));
    const std::optional<PusherMessage> received = PusherMessage::parse(sent.toText());
    QVERIFY(received);
    QCOMPARE(received->event, QStringLiteral("display-panels.updated"));
    QCOMPARE(received->channel, QStringLiteral("display-panels.7"));
    QCOMPARE(received->dataText(), QStringLiteral("{\"data\":{\"id\":\"7\"}}"));
  }

  void connectionEventCarriesNoChannel() {
    const QString text = PusherMessage::connectionEvent(QStringLiteral("pusher:ping")).toText();
    // QJsonObject keeps its keys sorted, so "data" comes before "event" and the whole text can be
    // compared. The exact match also proves that no empty "channel" key is written.
    QCOMPARE(text, QStringLiteral("{\"data\":{},\"event\":\"pusher:ping\"}"));
  }

  void dataTextGivesBindersTheJsonText_data() {
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<QString>("expected");
    // The space after the colon is the point of this row: parsing and writing the text again would
    // give {"a":1} and lose it.
    QTest::newRow("text stays as it is")
        << QJsonValue(QStringLiteral("{\"a\": 1}")) << QStringLiteral("{\"a\": 1}");
    QTest::newRow("object") << QJsonValue(QJsonObject{{QStringLiteral("a"), 1}})
                            << QStringLiteral("{\"a\":1}");
    QTest::newRow("array") << QJsonValue(QJsonArray{1, 2}) << QStringLiteral("[1,2]");
    QTest::newRow("number") << QJsonValue(3) << QStringLiteral("3");
    QTest::newRow("flag") << QJsonValue(true) << QStringLiteral("true");
    // JSON null and a missing value both become empty text, not the word "null".
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QString();
  }
  void dataTextGivesBindersTheJsonText() {
    QFETCH(QJsonValue, data);
    QFETCH(QString, expected);
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    QCOMPARE((PusherMessage{QStringLiteral("e"), QString(), data}.dataText()), expected);
  }

  // Data may be an object or text holding one. The text "[1]" is valid JSON and still gives no
  // object, since its top level is an array.
  void dataObjectReadsBothForms_data() {
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<bool>("isObject");
    const QJsonObject handshake{{QStringLiteral("socket_id"), QStringLiteral("1.2")}};
    QTest::newRow("object") << QJsonValue(handshake) << true;
    QTest::newRow("object as text") << QJsonValue(QStringLiteral("{\"socket_id\":\"1.2\"}")) << true;
    QTest::newRow("text that is no object") << QJsonValue(QStringLiteral("[1]")) << false;
    QTest::newRow("number") << QJsonValue(1) << false;
  }
  void dataObjectReadsBothForms() {
    QFETCH(QJsonValue, data);
    QFETCH(bool, isObject);
    const std::optional<QJsonObject> object =
        PusherMessage{QStringLiteral("e"), QString(), data}.dataObject();
    QCOMPARE(object.has_value(), isObject);
    // The comparison above returns from the test on a mismatch, so the optional holds a value here
    // and may be dereferenced.
    if (isObject) {
      QCOMPARE(object->value(u"socket_id").toString(), QStringLiteral("1.2"));
    }
  }
};

QTEST_APPLESS_MAIN(PusherMessageTest)
#include "pusher_message_test.moc"
