/*
 * Checks how dotted keys are split and then used to write, read and remove values in nested JSON
 * objects. Writing and removing change the object they are given, so those tests compare it
 * afterwards with the expected one. A written value is also read back through the same key, which
 * ties the two paths together.
 */
#include "core/domain/checkout_form/nested_keys.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Text that does not parse gives an empty object instead of an error, so the JSON of a case must
// be well formed. Every apostrophe is replaced, so none can appear inside a value.
QJsonObject parsed(const char* json) {
  // Single quotes stand for double ones, to keep the cases readable.
  return QJsonDocument::fromJson(QByteArray(json).replace('\'', '"')).object();
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QJsonValue>)

class NestedKeysTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void splitsAtTheFirstDot_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("parts");
    QTest::addRow("plain") << u"email"_s << QStringList{u"email"_s};
    QTest::addRow("two") << u"customer.email"_s << QStringList{u"customer"_s, u"email"_s};
    QTest::addRow("three") << u"a.b.c"_s << QStringList{u"a"_s, u"b.c"_s};
    // The second dot stays in the rest. Splitting ".b" again gives an empty part and "b", which is
    // why writing at this key nests through an empty name.
    QTest::addRow("double dot") << u"a..b"_s << QStringList{u"a"_s, u".b"_s};
    QTest::addRow("empty") << QString() << QStringList{QString()};
  }

  void splitsAtTheFirstDot() {
    QFETCH(QString, key);
    QFETCH(QStringList, parts);
    QCOMPARE(splitFirst(key), parts);
  }

  void writesAtDottedKeys_data() {
    QTest::addColumn<QJsonObject>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonObject>("after");
    QTest::addRow("into an empty map")
        << QJsonObject() << u"customer.email"_s << parsed("{'customer': {'email': 'y'}}");
    QTest::addRow("beside an answer") << parsed("{'customer': {'given_name': 'Ada'}}") << u"customer.email"_s
                                      << parsed("{'customer': {'given_name': 'Ada', 'email': 'y'}}");
    // A text in the way of the path is replaced by a map, and the old 'x' is lost.
    QTest::addRow("over a text") << parsed("{'customer': 'x'}") << u"customer.email"_s
                                 << parsed("{'customer': {'email': 'y'}}");
    QTest::addRow("double dot") << QJsonObject() << u"a..b"_s << parsed("{'a': {'': {'b': 'y'}}}");
    QTest::addRow("top level") << parsed("{'a': 1}") << u"a"_s << parsed("{'a': 'y'}");
  }

  void writesAtDottedKeys() {
    QFETCH(QJsonObject, before);
    QFETCH(QString, key);
    QFETCH(QJsonObject, after);
    setNestedKeyValue(before, key, u"y"_s);
    QCOMPARE(before, after);
    QCOMPARE(getNestedKey(before, key), std::optional<QJsonValue>(u"y"_s));
  }

  void removesAtDottedKeys_data() {
    QTest::addColumn<QJsonObject>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonObject>("after");
    QTest::addRow("nested, the map stays") << parsed("{'customer': {'phone': '+49', 'email': 'y'}}")
                                           << u"customer.phone"_s << parsed("{'customer': {'email': 'y'}}");
    // Removing the last entry does not prune its parent.
    QTest::addRow("the last one leaves an empty map")
        << parsed("{'customer': {'phone': '+49'}}") << u"customer.phone"_s << parsed("{'customer': {}}");
    QTest::addRow("top level") << parsed("{'a': 1, 'b': 2}") << u"a"_s << parsed("{'b': 2}");
    // Unlike writing, removal never replaces a text that blocks the path.
    QTest::addRow("through a text, nothing")
        << parsed("{'customer': 'x'}") << u"customer.phone"_s << parsed("{'customer': 'x'}");
    QTest::addRow("absent, nothing") << parsed("{'b': 2}") << u"customer.phone"_s << parsed("{'b': 2}");
  }

  void removesAtDottedKeys() {
    QFETCH(QJsonObject, before);
    QFETCH(QString, key);
    QFETCH(QJsonObject, after);
    removeNestedKey(before, key);
    QCOMPARE(before, after);
  }

  void readsOnlyThroughMaps() {
    QCOMPARE(getNestedKey(parsed("{'customer': 'x'}"), u"customer.email"_s), std::nullopt);
    // An empty key is an ordinary top-level name, not a request for the whole object.
    QCOMPARE(getNestedKey(parsed("{'': 3}"), QString()), std::optional<QJsonValue>(3));
  }
};

QTEST_APPLESS_MAIN(NestedKeysTest)
#include "nested_keys_test.moc"
