/*
 * Checks the country list and the lookups around it against the phone number mask table and the
 * supported locales. The list must be a reordering of that table, with twelve preferred countries
 * in front. The other tests go from a country code to a name, from a locale to a default country
 * and from a stored phone number to a country. Where a lookup finds nothing, the tests expect the
 * code itself, Germany or an empty result, depending on the function.
 */
#include "l10n/l10n.h"
#include "phone_number_mask_parser/phone_number_mask_countries.h"
#include "ui/utilities/countries_utils.h"

#include <QTest>

namespace {
// "de_DE" -> Locale("de", "DE")
Locale localeNamed(const QString& name) {
  // Splitting gives at least one part even for empty text, so first() is valid; a name without an
  // underscore gets an empty country.
  const QStringList parts = name.split(u'_');
  return Locale(parts.first(), parts.size() > 1 ? QStringView(parts.last()) : QStringView());
}
} // namespace

class CountriesUtilsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void preferredCountriesComeFirstThenTableOrder() {
    const auto countries = CountriesUtils::countries();
    const QStringList preferred{"DE", "GB", "ES", "FR", "IT", "PT", "NO", "NL", "UA", "PL", "HU", "TR"};
    // Equal sizes, together with the two comparisons below, rule out countries that were lost or
    // listed twice by the reordering.
    QCOMPARE(countries.size(), phoneNumberMaskCountries().size());
    for (int i = 0; i < preferred.size(); ++i) {
      QCOMPARE(countries[i].isoCode, preferred[i]);
    }
    // The expected tail: the table's rows in their own order, less the preferred ones.
    QList<PhoneNumberMaskParserCountry> others;
    for (const auto& row : phoneNumberMaskCountries()) {
      if (!preferred.contains(row.isoCode)) {
        others.append(row);
      }
    }
    QCOMPARE(countries.mid(preferred.size()), others);
  }

  void namesACountryInTheCurrentLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("de") << "de"
                        << "DE"
                        << "Deutschland";
    QTest::newRow("en") << "en"
                        << "DE"
                        << "Germany";
    QTest::newRow("fr") << "fr"
                        << "DE"
                        << "Allemagne";
    QTest::newRow("formal German") << "de_DE"
                                   << "GB"
                                   << "Vereinigtes Königreich";
    QTest::newRow("uk") << "uk"
                        << "UA"
                        << "Україна";
    // A table row can cover several countries in one code; such text is no single country code and
    // comes back unchanged, as an unknown code does.
    QTest::newRow("three codes in one") << "en"
                                        << "GP, BL, MF"
                                        << "GP, BL, MF";
    QTest::newRow("unknown code") << "en"
                                  << "QQ"
                                  << "QQ";
  }

  void namesACountryInTheCurrentLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(CountriesUtils::countryNameByCode(localeNamed(locale), code), name);
  }

  // One country, Hungary, is tried in every supported locale. A result of "HU" would mean that no
  // name was found, and a result equal to the English name would mean that the language fell back
  // to English.
  void everyLocaleOfTheTerminalNamesTheCountries() {
    const QString english = CountriesUtils::countryNameByCode(Locale(u"en"), QStringLiteral("HU"));
    // Fails when a locale is added or removed, so that the change is noticed here as well.
    QCOMPARE(L10n::supportedLocales().size(), 17);
    for (const Locale& locale : L10n::supportedLocales()) {
      const QString name = CountriesUtils::countryNameByCode(locale, QStringLiteral("HU"));
      QVERIFY2(name != u"HU", qPrintable(locale.toString()));
      // English itself is exempt, since its name equals the reference.
      QVERIFY2(locale.languageCode() == u"en" || name != english,
               qPrintable(locale.toString() + u' ' + name));
    }
  }

  // The language code is tried as if it were a country code: fr gives FR and pl gives PL. Where
  // that names no country in the table, as with en, uk or empty text, the result is DE. Ukrainian
  // therefore gives DE and not UA.
  void deviceCountryFollowsTheLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::newRow("fr") << "fr"
                        << "FR";
    QTest::newRow("pl") << "pl"
                        << "PL";
    QTest::newRow("en names no country") << "en"
                                         << "DE";
    QTest::newRow("uk is not a country code") << "uk"
                                              << "DE";
    QTest::newRow("empty") << ""
                           << "DE";
  }

  void deviceCountryFollowsTheLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QCOMPARE(CountriesUtils::deviceLocaleCountry(localeNamed(locale)).isoCode, code);
  }

  // The country is found by the dialing code at the start of the number, +49 for Germany. No
  // number and an unknown dialing code both give an empty result.
  void countryOfAStoredNumber() {
    QCOMPARE(CountriesUtils::countryByNumber(QStringLiteral("+4930123456"))->isoCode, QStringLiteral("DE"));
    QVERIFY(!CountriesUtils::countryByNumber(std::nullopt));
    QVERIFY(!CountriesUtils::countryByNumber(QStringLiteral("+999")));
  }
};

QTEST_APPLESS_MAIN(CountriesUtilsTest)
#include "countries_utils_test.moc"
