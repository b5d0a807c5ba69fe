/*
 * Checks that the member names of a JSON object can be read in the order they stand in the text,
 * which QJsonObject does not keep because it sorts its keys. The path leads from the top object
 * down to the one whose names are wanted. The result is empty if the text is broken or no object
 * is found there, but an object without members gives an empty list.
 */
#include "core/domain/json/member_order.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {
// JSON written with single quotes, which moc reads safely.
QByteArray json(const char* text) {
  // Every single quote becomes a double one, so a text here cannot hold an apostrophe; after a
  // backslash it turns into an escaped double quote.
  return QByteArray(text).replace('\'', '"');
}
} // namespace

class MemberOrderTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void readsTheNamesInTheOrderOfTheText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<std::optional<QStringList>>("names");
    using Names = std::optional<QStringList>;
    const QStringList title{u"data"_s, u"attributes"_s, u"title_i18n"_s};
    QTest::newRow("the top object") << json("{'z': 1, 'a': 2, 'm': 3}") << QStringList{}
                                    << Names(QStringList{u"z"_s, u"a"_s, u"m"_s});
    QTest::newRow("an empty object") << QByteArray(" { } ") << QStringList{} << Names(QStringList{});
    // The closing brackets inside quotes under meta must not end the surrounding object or list.
    QTest::newRow("down a path past values of every kind")
        << json("{'meta': [1, {'x': '}'}, [], ']'], 'data': {'id': 'p1', 'n': -1.5e3, 't': true, 'f': false, "
                "'z': null, 'attributes': {'a': {'b': 1}, 'title_i18n':\n\t{'en': 'Book a room', "
                "'de': 'Raum buchen', 'ca': 'Reserva'}}}}")
        << title << Names(QStringList{u"en"_s, u"de"_s, u"ca"_s});
    // Escapes are resolved in names: the pair d83d and de00 joins into one character, and the u
    // umlaut is read both escaped and plain.
    QTest::newRow("escaped names")
        << json("{'\\u00fcber': 1, 'a\\'b\\\\c\\/': 2, '\\ud83d\\ude00': 3, 'für': 4}") << QStringList{}
        << Names(QStringList{u"über"_s, u"a\"b\\c/"_s, u"😀"_s, u"für"_s});
    // The second en replaces the first, leaving de before en.
    QTest::newRow("a name twice takes its last place")
        << json("{'en': 'A', 'de': 'B', 'en': 'C'}") << QStringList{} << Names(QStringList{u"de"_s, u"en"_s});
    QTest::newRow("an object twice: the last one counts, as the parser keeps it")
        << json("{'m': {'x': 1, 'y': 2}, 'm': {'y': 1, 'x': 2}}") << QStringList{u"m"_s}
        << Names(QStringList{u"y"_s, u"x"_s});
    QTest::newRow("no such member") << json("{'data': {'attributes': {}}}") << title << Names();
    QTest::newRow("not an object there")
        << json("{'data': {'attributes': {'title_i18n': null}}}") << title << Names();
    QTest::newRow("a list at the top") << QByteArray("[1, 2]") << QStringList{} << Names();
    QTest::newRow("cut short") << json("{'data': {'attributes': {'title_i18n': {'en': 'Bo") << title
                               << Names();
    QTest::newRow("a bad escape") << json("{'\\u12': 1}") << QStringList{} << Names();
    QTest::newRow("no text") << QByteArray() << QStringList{} << Names();
  }
  void readsTheNamesInTheOrderOfTheText() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, path);
    QFETCH(std::optional<QStringList>, names);
    QCOMPARE(memberOrder(text, path), names);
  }

  void passesOverDeepNestingWithoutRecursion() {
    // The deep value stands before the wanted one and so must be passed over. With 200,000 nested
    // lists, one call per level could exhaust the stack.
    const QByteArray deep = QByteArray(200'000, '[') + QByteArray(200'000, ']');
    QCOMPARE(memberOrder("{\"deep\": " + deep + ", \"last\": {\"b\": 1, \"a\": 2}}", {u"last"_s}),
             std::optional(QStringList{u"b"_s, u"a"_s}));
  }
};

QTEST_APPLESS_MAIN(MemberOrderTest)
#include "member_order_test.moc"
