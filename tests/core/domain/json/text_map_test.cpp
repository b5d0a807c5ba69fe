/*
 * These tests pin a text map that remembers the order of its entries. Looking up an absent name
 * falls back to the first entry, so inOrder changes what valueOrFirst returns, while equality
 * ignores the order altogether.
 */
#include "core/domain/json/text_map.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TextMap)
Q_DECLARE_METATYPE(std::optional<QString>)

class TextMapTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void givesTheOwnTextElseTheFirstInItsOrder_data() {
    QTest::addColumn<TextMap>("texts");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QString>>("text");
    // "en" stands before "de" on purpose: a map sorted by key would fall back to the German text
    // and fail the second row.
    const TextMap againstTheAlphabet{{u"en"_s, u"Book a room"_s}, {u"de"_s, u"Raum buchen"_s}};
    QTest::newRow("its own") << againstTheAlphabet << u"de"_s << std::optional(u"Raum buchen"_s);
    QTest::newRow("none of its own: the first")
        << againstTheAlphabet << u"fr"_s << std::optional(u"Book a room"_s);
    QTest::newRow("put in order") << againstTheAlphabet.inOrder({u"de"_s, u"en"_s}) << u"fr"_s
                                  << std::optional(u"Raum buchen"_s);
    // "xx" is not in the map and is passed over, so "de" becomes the first entry.
    QTest::newRow("an order naming others first")
        << againstTheAlphabet.inOrder({u"xx"_s, u"de"_s}) << u"fr"_s << std::optional(u"Raum buchen"_s);
    QTest::newRow("empty") << TextMap() << u"en"_s << std::optional<QString>();
  }
  void givesTheOwnTextElseTheFirstInItsOrder() {
    QFETCH(TextMap, texts);
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(texts.valueOrFirst(name), text);
  }

  void anOrderKeepsEveryTextOnce() {
    TextMap texts{{u"c"_s, u"3"_s}, {u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}};
    // Inserting "a" again replaces its text instead of adding an entry. The order b, b, z then
    // takes b once, ignores z and lets the unnamed c and a follow, giving b, c, a.
    texts.insert(u"a"_s, u"one"_s);
    const QList<TextMap::Entry> ordered{{u"b"_s, u"2"_s}, {u"c"_s, u"3"_s}, {u"a"_s, u"one"_s}};
    QCOMPARE(texts.inOrder({u"b"_s, u"b"_s, u"z"_s}).entries(), ordered);
  }

  void equalMapsHoldTheSameTextsInAnyOrder() {
    const TextMap texts{{u"en"_s, u"Hi"_s}, {u"de"_s, u"Hallo"_s}};
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QVERIFY(texts == (TextMap{{u"de"_s, u"Hallo"_s}, {u"en"_s, u"Hi"_s}}));
    QVERIFY(texts != (TextMap{{u"en"_s, u"Hi"_s}}));
    QVERIFY(texts != (TextMap{{u"en"_s, u"Hi"_s}, {u"de"_s, u"Hallo!"_s}}));
    QVERIFY(texts != (TextMap{{u"en"_s, u"Hi"_s}, {u"fr"_s, u"Hallo"_s}}));
  }
};

QTEST_APPLESS_MAIN(TextMapTest)
#include "text_map_test.moc"
