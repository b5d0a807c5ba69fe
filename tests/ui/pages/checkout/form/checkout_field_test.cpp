/*
 * Checks how CheckoutField picks a component's answer, finds its error messages and words its
 * label. Each test gets its component from componentAt and hands it to a static function, so no
 * state is shared and the order of the tests does not matter. A slot ending in _data fills the
 * table that Qt Test feeds row by row to the slot of the same name.
 */
#include "ui/pages/checkout/form/checkout_field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Malformed text parses to a null document whose object is empty, so a typo in a row's JSON reads
// as no answers instead of an error.
QJsonObject object(const char* json) {
  return QJsonDocument::fromJson(json).object();
}

CheckoutComponent componentAt(const QString& key, std::optional<QJsonValue> value) {
  CheckoutComponent component;
  component.type = CheckoutComponentType::text;
  component.key = key;
  component.value = std::move(value);
  return component;
}

} // namespace

// addColumn and QFETCH need the type known to Qt's meta-type system; the macro specialises a Qt
// template, so it stands outside the namespace above.
Q_DECLARE_METATYPE(std::optional<QString>)

class CheckoutFieldTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void selectedValue_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonObject>("values");
    QTest::addColumn<QJsonValue>("ownValue");
    QTest::addColumn<QJsonValue>("expected"); // undefined: no answer
    // Undefined does double duty: as the own value it becomes an empty optional, as the expected
    // value it means that nothing is to be found.
    const QJsonValue none(QJsonValue::Undefined);
    const QJsonValue fallback(QStringLiteral("server default"));
    QTest::newRow("stored text") << "note" << object(R"({"note": "hello"})") << fallback
                                 << QJsonValue("hello");
    // The own value is true, so a lookup that tested truth instead of presence would return true
    // here.
    QTest::newRow("false is an answer")
        << "meta.ok" << object(R"({"meta": {"ok": false}})") << QJsonValue(true) << QJsonValue(false);
    QTest::newRow("the empty text is an answer")
        << "note" << object(R"({"note": ""})") << fallback << QJsonValue(QString());
    QTest::newRow("absent falls back") << "note" << QJsonObject() << fallback << fallback;
    QTest::newRow("null falls back") << "note" << object(R"({"note": null})") << fallback << fallback;
    QTest::newRow("a path through a text has no answer")
        << "customer.email" << object(R"({"customer": "ann"})") << fallback << fallback;
    QTest::newRow("a path through a list has no answer")
        << "customer.email" << object(R"({"customer": ["x"]})") << none << none;
    QTest::newRow("nested") << "a.b.c" << object(R"({"a": {"b": {"c": 3}}})") << none << QJsonValue(3);
    QTest::newRow("nothing at all") << "note" << QJsonObject() << none << none;
    // Here the optional is filled with a null, unlike the row above, where it is empty; both must
    // give nothing.
    QTest::newRow("a null own value is none")
        << "note" << QJsonObject() << QJsonValue(QJsonValue::Null) << none;
  }

  void selectedValue() {
    QFETCH(QString, key);
    QFETCH(QJsonObject, values);
    QFETCH(QJsonValue, ownValue);
    QFETCH(QJsonValue, expected);
    const CheckoutComponent component =
        componentAt(key, ownValue.isUndefined() ? std::nullopt : std::optional<QJsonValue>(ownValue));
    const std::optional<QJsonValue> found = CheckoutField::selectedValue(component, values);
    QCOMPARE(found.has_value(), !expected.isUndefined());
    if (found) {
      QCOMPARE(*found, expected);
    }
  }

  void errorMessagesAreLookedUpByTheWholeDottedKey() {
    CheckoutForm form;
    // The map is flat: customer.email is one key, and a lookup by its first part alone would
    // return the other entry.
    form.errors.insert(QStringLiteral("customer.email"), {QStringLiteral("The [customer.email] is taken.")});
    form.errors.insert(QStringLiteral("customer"), {QStringLiteral("not this one")});
    QCOMPARE(CheckoutField::errorMessages(componentAt(QStringLiteral("customer.email"), {}), form),
             QStringList{QStringLiteral("The [customer.email] is taken.")});
    QCOMPARE(CheckoutField::errorMessages(componentAt(QStringLiteral("customer.name"), {}), form),
             QStringList());
  }

  void fieldLabels_data() {
    QTest::addColumn<std::optional<QString>>("label");
    QTest::addColumn<std::optional<QString>>("title");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("expected");
    QTest::newRow("label") << std::optional<QString>(QStringLiteral("Name"))
                           << std::optional<QString>(QStringLiteral("T")) << false << "Name";
    // Without a label the title steps in, and the required mark follows it: T becomes T*.
    QTest::newRow("title") << std::optional<QString>() << std::optional<QString>(QStringLiteral("T")) << true
                           << "T*";
    QTest::newRow("none") << std::optional<QString>() << std::optional<QString>() << true << "*";
  }

  void fieldLabels() {
    QFETCH(std::optional<QString>, label);
    QFETCH(std::optional<QString>, title);
    QFETCH(bool, required);
    QFETCH(QString, expected);
    CheckoutComponent component = componentAt(QStringLiteral("k"), {});
    component.label = label;
    component.title = title;
    component.required = required;
    QCOMPARE(CheckoutField::fieldLabel(component), expected);
  }
};

QTEST_GUILESS_MAIN(CheckoutFieldTest)
#include "checkout_field_test.moc"
