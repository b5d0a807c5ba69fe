/*
 * Checks the email and domain validators, the postal code patterns and the lookup of an answer by
 * its dotted key, mostly with one table of rows for each. The validators answer with nothing for a
 * good value and with the caller's own message for a bad one, so the tables hold only a flag and
 * the slots build the expected optional from it. The pattern checks look up a country's expression
 * first and then search the code with it. No state passes from one slot to another.
 */
#include "core/domain/checkout_form/nested_keys.h"
#include "ui/utilities/postal_code_patterns.h"
#include "ui/utilities/validators.h"

#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

class ValidatorsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void email_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "anna.berg@example.com" << true;
    QTest::newRow("dash, underscore, subdomain") << "a_b-c@mail.example-shop.de" << true;
    QTest::newRow("capital letter") << "Anna@example.com" << false;
    QTest::newRow("surrounding blanks") << " anna@example.com " << false;
    QTest::newRow("no top-level domain") << "anna@example" << false;
    QTest::newRow("top-level domain of one letter") << "anna@example.c" << false;
    QTest::newRow("two dots") << "anna..berg@example.com" << false;
    QTest::newRow("plus") << "anna+tag@example.com" << false;
    // A pattern that ends in a plain $ would accept this value, because $ also matches just before
    // a final line break.
    QTest::newRow("line break after") << "anna@example.com\n" << false;
    QTest::newRow("empty") << "" << false;
  }

  void email() {
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QCOMPARE(isValidEmail(value), valid);
    // Both functions must agree on each row, and the message has to come back unchanged.
    QCOMPARE(validateEmail(value, QStringLiteral("wrong")), valid ? std::nullopt : std::optional(u"wrong"_s));
  }

  void anAbsentEmailIsEmpty() {
    // The table above has the empty text as invalid, and a value that is absent must end the same
    // way.
    QCOMPARE(validateEmail(std::nullopt, u"wrong"_s), std::optional(u"wrong"_s));
  }

  void domain_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("two labels") << "example.com" << true;
    QTest::newRow("with port-free subdomain") << "b.kiosk-test.example.org" << true;
    QTest::newRow("final dot") << "example.com." << true;
    // An underscore passes as the first character of a label but not further in, as the exa_mple
    // row shows.
    QTest::newRow("underscore first in a label") << "_dmarc.example.com" << true;
    QTest::newRow("one label") << "localhost" << false;
    QTest::newRow("label starting with -") << "-example.com" << false;
    QTest::newRow("label ending with -") << "example-.com" << false;
    QTest::newRow("underscore after other characters") << "exa_mple.com" << false;
    // This row and the next sit on both sides of the limit: 63 characters are the longest label
    // accepted.
    QTest::newRow("label of 64") << QString(64, u'a') + u".com"_s << false;
    QTest::newRow("label of 63") << QString(63, u'a') + u".com"_s << true;
    // Four times 60 letters and a dot make 244 characters, and the last ten bring it to 254, one
    // too many. No label is over 63, so only the total length can refuse it.
    QTest::newRow("longer than 253") << (QString(60, u'a') + u'.').repeated(4) + u"abcdefghij"_s << false;
    QTest::newRow("with a path") << "example.com/x" << false;
    QTest::newRow("line break after") << "example.com\n" << false;
    QTest::newRow("empty") << "" << false;
  }

  void domain() {
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QCOMPARE(validateDomain(value, u"bad"_s), valid ? std::nullopt : std::optional(u"bad"_s));
  }

  void postalCodePatterns_data() {
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("found");
    QTest::newRow("DE five digits") << "DE"
                                    << "10115" << true;
    // The first five of these six digits would satisfy a pattern that is merely searched for.
    QTest::newRow("DE is anchored") << "DE"
                                    << "101150" << false;
    QTest::newRow("DE letters around") << "DE"
                                       << "D-10115" << false;
    // Here the five digits are found between other characters, so a match does not mean that the
    // whole code is well formed.
    QTest::newRow("IT is searched anywhere") << "IT"
                                             << "IT-00184x" << true;
    QTest::newRow("US plus four") << "US"
                                  << "94103-1234" << true;
    QTest::newRow("NL") << "NL"
                        << "1012 AB" << true;
    QTest::newRow("PL needs the dash") << "PL"
                                       << "00950" << false;
    // This country has a pattern, but one that even the empty code meets, unlike the countries
    // below that have none.
    QTest::newRow("BH matches anything") << "BH"
                                         << "" << true;
  }

  void postalCodePatterns() {
    QFETCH(QString, country);
    QFETCH(QString, code);
    QFETCH(bool, found);
    const auto pattern = postalCodePattern(country);
    // A failed QVERIFY leaves the slot, so the next line does not dereference an empty optional.
    QVERIFY(pattern && pattern->isValid());
    QCOMPARE(pattern->match(code).hasMatch(), found);
  }

  void countriesWithoutPattern() {
    QVERIFY(!postalCodePattern(u"AE"_s));
    // The lookup is case-sensitive: DE has a pattern, de has none.
    QVERIFY(!postalCodePattern(u"de"_s));
    QVERIFY(!postalCodePattern(QString()));
  }

  void nestedKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("answer");
    QTest::newRow("top level") << "email" << QJsonValue(u"a@b.de"_s);
    QTest::newRow("nested") << "address.country_code" << QJsonValue(u"DE"_s);
    QTest::newRow("deeper") << "a.b.c" << QJsonValue(3);
    QTest::newRow("a map") << "a.b" << QJsonValue(QJsonObject{{u"c"_s, 3}});
    QTest::newRow("missing") << "address.city" << QJsonValue(QJsonValue::Undefined);
    // The path goes on below a text, which has no keys, and must end in nothing found.
    QTest::newRow("through a text") << "email.x" << QJsonValue(QJsonValue::Undefined);
    // The key is there but holds a JSON null, which has to count as missing.
    QTest::newRow("null") << "nothing" << QJsonValue(QJsonValue::Undefined);
  }

  void nestedKeys() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, answer);
    const QJsonObject answers{{u"email"_s, u"a@b.de"_s},
                              {u"address"_s, QJsonObject{{u"country_code"_s, u"DE"_s}}},
                              {u"a"_s, QJsonObject{{u"b"_s, QJsonObject{{u"c"_s, 3}}}}},
                              {u"nothing"_s, QJsonValue::Null}};
    const auto found = getNestedKey(answers, key);
    // Nothing found becomes Undefined, which the table can hold. Undefined and Null compare as
    // different, so a Null handed through would fail the last row.
    QCOMPARE(found.value_or(QJsonValue(QJsonValue::Undefined)), answer);
  }
};

QTEST_APPLESS_MAIN(ValidatorsTest)
#include "validators_test.moc"
