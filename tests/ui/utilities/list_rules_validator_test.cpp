/*
 * Tables for validateInputWithListRules, which checks one input against a list of rule strings. An
 * empty result means that the input is valid; otherwise the result is the message to show. That
 * message is the first one from the server, less its bracketed parts, or a generic text if there
 * is none; a postal code of the wrong form has its own text. Postal code rules also read the
 * country from the other answers, which are passed in as JSON.
 */
#include "l10n/l10n.h"
#include "ui/utilities/list_rules_validator.h"

#include <QTest>

using namespace Qt::StringLiterals;

using OptionalText = std::optional<QString>;
using OptionalTexts = std::optional<QStringList>;

namespace {
// Gives the braced lists in the rows the exact type of the rules column.
OptionalTexts texts(std::initializer_list<QString> items) {
  return QStringList(items);
}
} // namespace

class ListRulesValidatorTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void rules_data() {
    QTest::addColumn<OptionalText>("value");
    QTest::addColumn<OptionalTexts>("rules");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<OptionalText>("result");

    // An empty optional stands for a valid input in the result column, but for an absent input in
    // the value column.
    const OptionalText valid;
    const OptionalText generic = L10n().pleaseCheckYourInput();
    const QStringList none;
    QTest::newRow("no rules") << OptionalText() << OptionalTexts() << none << valid;
    QTest::newRow("empty rules") << OptionalText() << OptionalTexts(QStringList{}) << none << valid;
    QTest::newRow("unknown rules are ignored")
        << OptionalText() << texts({"numeric", "url"}) << none << valid;
    QTest::newRow("required, absent") << OptionalText() << texts({"required"}) << none << generic;
    QTest::newRow("required, empty") << OptionalText(u""_s) << texts({"required"}) << none << generic;
    QTest::newRow("required, given") << OptionalText(u"x"_s) << texts({"required"}) << none << valid;
    // Empty or absent input is not let off: a minimum length fails on it even without the required
    // rule.
    QTest::newRow("min:3 on empty, not required")
        << OptionalText(u""_s) << texts({"min:3"}) << none << generic;
    QTest::newRow("min:3 on absent") << OptionalText() << texts({"min:3"}) << none << generic;
    QTest::newRow("min:3 met") << OptionalText(u"abc"_s) << texts({"min:3"}) << none << valid;
    // Six characters break max:5, and the first of the two server messages is shown as it stands.
    QTest::newRow("max:5 exceeded, server message")
        << OptionalText(u"abcdef"_s) << texts({"required", "max:5"}) << QStringList{"Too long.", "Second."}
        << OptionalText(u"Too long."_s);
    QTest::newRow("max:5 met") << OptionalText(u"abcde"_s) << texts({"max:5"}) << none << valid;
    // Four characters would pass max:10, but max:3 comes first and decides.
    QTest::newRow("first max rule counts")
        << OptionalText(u"abcd"_s) << texts({"max:3", "max:10"}) << none << generic;
    // The limit cannot be read as a number, so the rule has no effect and does not refuse the
    // input.
    QTest::newRow("limit that is no number is no limit")
        << OptionalText(u"abcdef"_s) << texts({"max:five"}) << none << valid;
    // The blank in front of the bracket goes too, so no space is left at the end.
    QTest::newRow("bracketed field key removed")
        << OptionalText() << texts({"required"}) << QStringList{"The field is required [customer.email]"}
        << OptionalText(u"The field is required"_s);
    // "A [x] and B [y.z]." becomes "A and B.", with single blanks and the full stop kept.
    QTest::newRow("every bracketed part removed")
        << OptionalText() << texts({"required"}) << QStringList{"A [x] and B [y.z]."}
        << OptionalText(u"A and B."_s);
    QTest::newRow("no server messages in the list")
        << OptionalText() << texts({"required"}) << QStringList{} << generic;
    // The address is checked after trimming and lower-casing, so blanks around it and capitals do
    // not make it invalid.
    QTest::newRow("email:filter lower-cases and trims")
        << OptionalText(u"  Anna.Berg@Example.COM "_s) << texts({"email:filter"}) << none << valid;
    QTest::newRow("email:filter refuses")
        << OptionalText(u"anna@example"_s) << texts({"email:filter"}) << none << generic;
    // Like the length rule, the email rule refuses absent input without needing the required rule.
    QTest::newRow("email:filter on empty") << OptionalText() << texts({"email:filter"}) << none << generic;
  }

  void rules() {
    QFETCH(OptionalText, value);
    QFETCH(OptionalTexts, rules);
    QFETCH(QStringList, messages);
    QFETCH(OptionalText, result);
    QCOMPARE(validateInputWithListRules(value, rules, messages, QJsonObject(), L10n()), result);
  }

  void postalCodes_data() {
    QTest::addColumn<QString>("country");
    QTest::addColumn<OptionalText>("value");
    QTest::addColumn<OptionalText>("result");
    const OptionalText valid;
    const OptionalText generic = L10n().pleaseCheckYourInput();
    const OptionalText wrongZip = L10n().wrongZipCode();
    QTest::newRow("DE five digits") << "DE" << OptionalText(u"10115"_s) << valid;
    QTest::newRow("DE six digits") << "DE" << OptionalText(u"101150"_s) << wrongZip;
    // Empty input gets the generic text and not the postal code text, which is kept for input of
    // the wrong form.
    QTest::newRow("DE empty") << "DE" << OptionalText(u""_s) << generic;
    QTest::newRow("DE absent") << "DE" << OptionalText() << generic;
    // The Italian pattern may match anywhere in the text: the five digits 00184 inside ab00184cd
    // are enough.
    QTest::newRow("IT not anchored") << "IT" << OptionalText(u"ab00184cd"_s) << valid;
    QTest::newRow("IT four digits") << "IT" << OptionalText(u"0018"_s) << wrongZip;
    // A country without a pattern accepts whatever is entered.
    QTest::newRow("country without pattern") << "AE" << OptionalText(u"anything"_s) << valid;
    // This pattern also matches empty text, so the empty input that fails for DE is valid here.
    QTest::newRow("wholly optional pattern, empty") << "BH" << OptionalText(u""_s) << valid;
  }

  void postalCodes() {
    QFETCH(QString, country);
    QFETCH(OptionalText, value);
    QFETCH(OptionalText, result);
    // The part of the rule after the colon is a path into the answers: address.country_code is the
    // key country_code inside the object address.
    const QJsonObject answers{{u"address"_s, QJsonObject{{u"country_code"_s, country}}}};
    const OptionalTexts rules(QStringList{u"zip_code:address.country_code"_s});
    QCOMPARE(validateInputWithListRules(value, rules, {}, answers, L10n()), result);
  }

  void postalCodeRulesWithoutCountry() {
    const OptionalTexts rules(QStringList{u"zip_code:address.country_code"_s, u"zip_code:billing.country"_s});
    const QJsonObject noCountry{{u"address"_s, QJsonObject{}}};
    // With no country at either path the postal code cannot be judged, and the input passes.
    QCOMPARE(validateInputWithListRules(u"x"_s, rules, {}, noCountry, L10n()), std::nullopt);
    // The first path leads to the number 49, which is not a text and gives no country. The second
    // rule then supplies DE, for which the four digits of 1234 are one too few.
    const QJsonObject secondRuleCountry{{u"address"_s, QJsonObject{{u"country_code"_s, 49}}},
                                        {u"billing"_s, QJsonObject{{u"country"_s, u"DE"_s}}}};
    QCOMPARE(validateInputWithListRules(u"1234"_s, rules, {}, secondRuleCountry, L10n()),
             std::optional(L10n().wrongZipCode()));
  }

  void theFirstFailingCheckDecides() {
    // Required fails before the postal code would give its own message.
    const QJsonObject answers{{u"country"_s, u"DE"_s}};
    const OptionalTexts rules(QStringList{u"zip_code:country"_s, u"required"_s});
    // The server's message also goes through the removal of brackets: "Required [zip]" is shown as
    // "Required".
    QCOMPARE(validateInputWithListRules(u""_s, rules, QStringList{u"Required [zip]"_s}, answers, L10n()),
             std::optional(u"Required"_s));
  }
};

QTEST_APPLESS_MAIN(ListRulesValidatorTest)
#include "list_rules_validator_test.moc"
