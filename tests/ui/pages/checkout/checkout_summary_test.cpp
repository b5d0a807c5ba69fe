/*
 * Pins down the texts that servicesSummary() and customerSummary() make for the checkout, with no
 * window or flow involved. Services are counted into one line per service, and customer details
 * are joined by commas with the name first. The data functions hold the input and the exact
 * expected text, and the test functions of the same name compare them.
 */
#include "ui/pages/checkout/checkout_summary.h"

#include "support/named_service.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

class CheckoutSummaryTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void services_data() {
    QTest::addColumn<QList<Service>>("services");
    QTest::addColumn<QString>("text");
    const Service a = namedService(u"a"_s, u"Haircut"_s);
    const Service b = namedService(u"b"_s, u"Colour"_s);
    QTest::newRow("one") << QList<Service>{a} << u"1x Haircut"_s;
    // Lines follow the first appearance of a service: a, b, a counts a twice and still puts it
    // before b.
    QTest::newRow("A, A and B") << QList<Service>{a, b, a} << u"2x Haircut\n1x Colour"_s;
    QTest::newRow("one chosen three times") << QList<Service>{a, a, a} << u"3x Haircut"_s;
    // A service without a name keeps its count, so the line ends in the space after the x.
    QTest::newRow("no name") << QList<Service>{namedService(u"c"_s, std::nullopt)} << u"1x "_s;
    // QCOMPARE takes a null and an empty QString as equal, so either passes.
    QTest::newRow("none") << QList<Service>{} << QString();
  }

  void services() {
    QFETCH(QList<Service>, services);
    QFETCH(QString, text);
    QCOMPARE(servicesSummary(services), text);
  }

  void customer_data() {
    QTest::addColumn<QJsonObject>("customer");
    QTest::addColumn<QString>("text");
    QTest::newRow("names and address") << QJsonObject{{u"given_name"_s, u"Ada"_s},
                                                      {u"family_name"_s, u"Lovelace"_s},
                                                      {u"email"_s, u"ada@example.test"_s}}
                                       << u"Ada Lovelace, ada@example.test"_s;
    QTest::newRow("family name alone")
        << QJsonObject{{u"family_name"_s, u"Lovelace"_s}, {u"email"_s, u"ada@example.test"_s}}
        << u"Lovelace, ada@example.test"_s;
    QTest::newRow("given name alone") << QJsonObject{{u"given_name"_s, u"Ada"_s}} << u"Ada"_s;
    // Values other than the names are expected in QJsonObject's sorted key order, here company
    // before email.
    QTest::newRow("no names") << QJsonObject{{u"company"_s, u"Analytical"_s},
                                             {u"email"_s, u"ada@example.test"_s}}
                              << u"Analytical, ada@example.test"_s;
    QTest::newRow("empty and null values left out")
        << QJsonObject{{u"email"_s, u""_s}, {u"phone"_s, QJsonValue::Null}, {u"city"_s, u"London"_s}}
        << u"London"_s;
    // The array shows as compact JSON and the number as plain digits.
    QTest::newRow("nested values in their text form")
        << QJsonObject{{u"given_name"_s, u"Ada"_s}, {u"tags"_s, QJsonArray{u"vip"_s}}, {u"visits"_s, 3}}
        << u"Ada, [\"vip\"], 3"_s;
    QTest::newRow("all empty") << QJsonObject{{u"email"_s, u""_s}} << QString();
  }

  // The form's defaults hold nulls for the names nobody gave: a null name is no name.
  void aNullNameCountsAsAbsent_data() {
    // The names are QJsonValue rather than QString columns, so that a null and a key that is
    // missing altogether stay two different inputs.
    QTest::addColumn<QJsonValue>("given");
    QTest::addColumn<QJsonValue>("family");
    QTest::addColumn<QString>("text");
    const QJsonValue null = QJsonValue::Null;
    QTest::newRow("given name null") << null << QJsonValue(u"Doe"_s) << u"Doe, a@b"_s;
    QTest::newRow("family name null") << QJsonValue(u"Jane"_s) << null << u"Jane, a@b"_s;
    QTest::newRow("both null") << null << null << u"a@b"_s;
    QTest::newRow("given name null, no family name") << null << QJsonValue(QJsonValue::Undefined) << u"a@b"_s;
  }

  void aNullNameCountsAsAbsent() {
    QFETCH(QJsonValue, given);
    QFETCH(QJsonValue, family);
    QFETCH(QString, text);
    QJsonObject customer{{u"email"_s, u"a@b"_s}};
    for (const auto& [key, value] :
         {std::pair{u"given_name"_s, given}, std::pair{u"family_name"_s, family}}) {
      // Undefined means the key is not inserted at all. The last row thus gives a customer with a
      // null given name and no family name, and only the address a@b is left.
      if (!value.isUndefined()) {
        customer.insert(key, value);
      }
    }
    QCOMPARE(customerSummary(customer), text);
  }

  void customer() {
    QFETCH(QJsonObject, customer);
    QFETCH(QString, text);
    QCOMPARE(customerSummary(customer), text);
  }
};

QTEST_GUILESS_MAIN(CheckoutSummaryTest)
#include "checkout_summary_test.moc"
