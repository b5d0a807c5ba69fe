/*
 * Checks three free functions against tables of inputs: removing the first matching item of a
 * list, splitting a text in two with a blank, and finding an icon's code point by its name. Qt
 * Test runs each checking slot once for every row its _data twin adds, and QFETCH reads the row by
 * column name. The slots bear the names of the functions they check, so the calls need the leading
 * :: to reach the function instead of the slot.
 */
#include "ui/utilities/fa_icons.h"
#include "ui/utilities/list_utils.h"
#include "ui/utilities/string_utils.h"

#include <QTest>

class SmallUtilitiesTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void removeFirstWhere_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("only the first match") << QStringList{"A", "B", "A"} << QStringList{"B", "A"};
    QTest::newRow("match in the middle") << QStringList{"B", "A", "C"} << QStringList{"B", "C"};
    QTest::newRow("no match") << QStringList{"B", "C"} << QStringList{"B", "C"};
    QTest::newRow("empty") << QStringList{} << QStringList{};
  }

  void removeFirstWhere() {
    QFETCH(QStringList, items);
    QFETCH(QStringList, kept);
    // Counts how often the predicate is asked, since the result alone would not show that the
    // search stops at the first match.
    int calls = 0;
    const auto result = ::removeFirstWhere(items, [&](const QString& item) {
      ++calls;
      return item == u"A";
    });
    QCOMPARE(result, kept);
    const auto firstMatch = items.indexOf(QStringLiteral("A"));
    // In B, A, C the match is at index 1, so two calls are due; in B, C indexOf gives -1 and both
    // items must have been asked.
    QCOMPARE(calls, firstMatch < 0 ? items.size() : firstMatch + 1);
  }

  void splitMiddle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("split");
    QTest::newRow("even") << "ABCDEF"
                          << "ABC DEF";
    QTest::newRow("odd puts the longer half second") << "ABCDE"
                                                     << "AB CDE";
    // Half of one character rounds down to none, so the blank comes first.
    QTest::newRow("one") << "A"
                         << " A";
    QTest::newRow("empty") << ""
                           << " ";
  }

  void splitMiddle() {
    QFETCH(QString, text);
    QFETCH(QString, split);
    QCOMPARE(::splitMiddle(text), split);
  }

  void faIconNamed_data() {
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<std::optional<char32_t>>("codePoint");
    QTest::newRow("house") << std::optional<QString>(QStringLiteral("house"))
                           << std::optional<char32_t>(0xF015);
    QTest::newRow("regular in the free font")
        << std::optional<QString>(QStringLiteral("circle-check")) << std::optional<char32_t>(0xF058);
    QTest::newRow("digit") << std::optional<QString>(QStringLiteral("0")) << std::optional<char32_t>(0x30);
    QTest::newRow("brand has no regular style")
        << std::optional<QString>(QStringLiteral("github")) << std::optional<char32_t>();
    QTest::newRow("unknown") << std::optional<QString>(QStringLiteral("no-such-icon"))
                             << std::optional<char32_t>();
    // An optional holding an empty string and an optional holding nothing are different inputs;
    // both must give no code point.
    QTest::newRow("empty") << std::optional<QString>(QString()) << std::optional<char32_t>();
    QTest::newRow("absent") << std::optional<QString>() << std::optional<char32_t>();
  }

  void faIconNamed() {
    QFETCH(std::optional<QString>, name);
    QFETCH(std::optional<char32_t>, codePoint);
    QCOMPARE(::faIconNamed(name), codePoint);
  }
};

QTEST_APPLESS_MAIN(SmallUtilitiesTest)
#include "small_utilities_test.moc"
