/*
 * Compares the query text that encodeQuery builds with the exact bytes expected, for each kind of
 * JSON value an entry may hold, and checks how setQueryEntry changes a list before it is encoded.
 * Entries form an ordered list, and that order shows in the output.
 */
#include "core/webapi/query_encoding.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

class QueryEncodingTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void encodesInTheBracketForm_data() {
    QTest::addColumn<QueryEntries>("entries");
    QTest::addColumn<QByteArray>("expected");

    // A bare + is commonly read as a space in a query, and a bare & would start a new entry, so
    // both must be escaped.
    QTest::newRow("plus and ampersand")
        << QueryEntries{{"email", "a+b&c=d@x.test"}} << QByteArray("email=a%2Bb%26c%3Dd%40x.test");
    QTest::newRow("space and unicode")
        << QueryEntries{{"q", QStringLiteral("Zoë K")}} << QByteArray("q=Zo%C3%AB%20K");
    QTest::newRow("bracketed key as a whole")
        << QueryEntries{{"filter[ids]", "1,2"}} << QByteArray("filter%5Bids%5D=1%2C2");
    // One pair per element, with [] added to the key; the number 2 is written as plain text.
    QTest::newRow("list") << QueryEntries{{"ids", QJsonArray{"a", 2}}}
                          << QByteArray("ids%5B%5D=a&ids%5B%5D=2");
    QTest::newRow("object, recursively")
        << QueryEntries{{"filter", QJsonObject{{"from", "x+y"}, {"range", QJsonObject{{"max", 5}}}}}}
        << QByteArray("filter%5Bfrom%5D=x%2By&filter%5Brange%5D%5Bmax%5D=5");
    QTest::newRow("numbers and flags") << QueryEntries{{"page", 3}, {"ratio", 0.5}, {"all", true}}
                                       << QByteArray("page=3&ratio=0.5&all=true");
    // Null and empty text must stay apart: null gives "secret", while "" gives "q=" in the next
    // row.
    QTest::newRow("null is the key alone")
        << QueryEntries{{"secret", QJsonValue::Null}} << QByteArray("secret");
    QTest::newRow("empty text keeps its =") << QueryEntries{{"q", ""}} << QByteArray("q=");
  }

  void encodesInTheBracketForm() {
    QFETCH(QueryEntries, entries);
    QFETCH(QByteArray, expected);
    QCOMPARE(encodeQuery(entries), expected);
  }

  void aLaterEntryReplacesAnEarlierOneInItsPlace() {
    QueryEntries entries{{"include", "a"}, {"secret", "s"}};
    // "include" is found and keeps its first position with the new value; "page" is not found and
    // goes to the end.
    setQueryEntry(entries, "include", "b");
    setQueryEntry(entries, "page", 1);
    QCOMPARE(encodeQuery(entries), QByteArray("include=b&secret=s&page=1"));
  }
};

QTEST_APPLESS_MAIN(QueryEncodingTest)
#include "query_encoding_test.moc"
