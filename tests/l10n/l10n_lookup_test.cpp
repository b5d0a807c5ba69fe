#include "l10n/l10n.h"

#include <QTest>

class L10nLookupTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void localesFindTheirTable_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("table");

    QTest::newRow("de_DE") << "de"
                           << "DE"
                           << "de_DE";
    QTest::newRow("de_DD is canonical DE") << "de"
                                           << "DD"
                                           << "de_DE";
    QTest::newRow("de") << "de"
                        << ""
                        << "de";
    QTest::newRow("de_AT") << "de"
                           << "AT"
                           << "de";
    QTest::newRow("de_CH") << "de"
                           << "CH"
                           << "de";
    QTest::newRow("en_US") << "en"
                           << "US"
                           << "en_US";
    QTest::newRow("en") << "en"
                        << ""
                        << "en";
    QTest::newRow("en_GB") << "en"
                           << "GB"
                           << "en";
    QTest::newRow("mo is canonical ro") << "mo"
                                        << ""
                                        << "ro";
    QTest::newRow("pt_BR") << "pt"
                           << "BR"
                           << "pt";
    QTest::newRow("fr_CA") << "fr"
                           << "CA"
                           << "fr";
    QTest::newRow("uk_UA") << "uk"
                           << "UA"
                           << "uk";
    QTest::newRow("no") << "no"
                        << ""
                        << "no";
  }

  void localesFindTheirTable() {
    QFETCH(QString, language);
    QFETCH(QString, country);
    QFETCH(QString, table);
    const Locale locale(language, country);
    QVERIFY(L10n::isSupported(locale));
    QCOMPARE(lookupL10n(locale).locale().toString(), table);
    QCOMPARE(resolveL10n(locale).locale().toString(), table);
  }

  void unsupportedLocalesRaiseAndResolveToEnglish_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::newRow("nb") << "nb"
                        << "";
    QTest::newRow("zh") << "zh"
                        << "";
    QTest::newRow("zh_TW") << "zh"
                           << "TW";
    QTest::newRow("empty") << ""
                           << "";
  }

  void unsupportedLocalesRaiseAndResolveToEnglish() {
    QFETCH(QString, language);
    QFETCH(QString, country);
    const Locale locale(language, country);
    QVERIFY(!L10n::isSupported(locale));
    try {
      lookupL10n(locale);
      QFAIL("an unsupported locale was looked up");
    } catch (const UnsupportedLocaleError& error) {
      const QString message = QString::fromStdString(error.what());
      QVERIFY2(message.startsWith(u"L10n.delegate failed to load unsupported locale \""_qs +
                                  locale.toString() +
                                  u"\". This is likely an issue with the localizations generation tool. "_qs),
               qPrintable(message));
    }
    QCOMPARE(resolveL10n(locale), L10n());
    QCOMPARE(resolveL10n(locale).locale(), Locale(u"en"));
  }

  void supportedLocalesKeepTheirOrder() {
    QStringList names;
    for (const Locale& locale : L10n::supportedLocales())
      names << locale.toString();
    QCOMPARE(names.join(u' '), u"cs de en en_US es de_DE fr hu it nl no pl pt ro ru tr uk");
  }

  void everySupportedLocaleHasATableOfItsOwn() {
    for (const Locale& locale : L10n::supportedLocales())
      QCOMPARE(lookupL10n(locale).locale(), locale);
  }

  void aLookupOfTheSameLocaleGivesTheSameTexts() {
    QCOMPARE(lookupL10n(Locale(u"de", u"DE")), lookupL10n(Locale(u"de", u"DD")));
    QVERIFY(lookupL10n(Locale(u"de")) != lookupL10n(Locale(u"de", u"DE")));
  }

  void deprecatedCodesBecomeCanonical() {
    QCOMPARE(Locale(u"mo"), Locale(u"ro"));
    QCOMPARE(Locale(u"de", u"DD").toString(), u"de_DE");
    QCOMPARE(Locale(u"iw", u"IL").toString(), u"he_IL");
    QCOMPARE(Locale(u"en").toString(), u"en");
  }

  void languagesAreNamedInTheTextsLanguage_data() {
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("name");
    QTest::newRow("formal German in its own texts") << "de_DE"
                                                    << "de"
                                                    << "DE"
                                                    << "Deutsch (formell)";
    QTest::newRow("formal German in English") << "en"
                                              << "de"
                                              << "DE"
                                              << "German (formal)";
    QTest::newRow("US English in its own texts") << "en_US"
                                                 << "en"
                                                 << "US"
                                                 << "English (US)";
    QTest::newRow("Austrian German is German") << "en"
                                               << "de"
                                               << "AT"
                                               << "German";
    QTest::newRow("British English is English") << "en"
                                                << "en"
                                                << "GB"
                                                << "English";
    QTest::newRow("Czech") << "cs"
                           << "cs"
                           << ""
                           << "Čeština";
    QTest::newRow("Spanish") << "es"
                             << "es"
                             << ""
                             << "Español";
    QTest::newRow("Ukrainian") << "uk"
                               << "uk"
                               << ""
                               << "Українська";
    QTest::newRow("unknown language reads as English") << "en"
                                                       << "zh"
                                                       << ""
                                                       << "English";
  }

  void languagesAreNamedInTheTextsLanguage() {
    QFETCH(QString, texts);
    QFETCH(QString, language);
    QFETCH(QString, country);
    QFETCH(QString, name);
    const QStringList parts = texts.split(u'_');
    const L10n l10n = lookupL10n(Locale(parts.value(0), parts.value(1)));
    QCOMPARE(l10n.languageName(Locale(language, country)), name);
  }

  void eachLanguageNamesItselfAsTheTableSays_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    const char* rows[][2] = {{"cs", "Čeština"},    {"de", "Deutsch"},         {"de_DE", "Deutsch (formell)"},
                             {"en", "English"},    {"en_US", "English (US)"}, {"es", "Español"},
                             {"fr", "Français"},   {"hu", "Magyar"},          {"it", "Italiano"},
                             {"nl", "Nederlands"}, {"no", "Norsk"},           {"pl", "Polski"},
                             {"pt", "Português"},  {"ro", "Română"},          {"ru", "Русский"},
                             {"tr", "Türkçe"},     {"uk", "Українська"}};
    for (const auto& [locale, name] : rows)
      QTest::newRow(locale) << QString::fromUtf8(locale) << QString::fromUtf8(name);
  }

  void eachLanguageNamesItselfAsTheTableSays() {
    QFETCH(QString, locale);
    QFETCH(QString, name);
    const QStringList parts = locale.split(u'_');
    const Locale language(parts.value(0), parts.value(1));
    QCOMPARE(lookupL10n(language).languageName(language), name);
  }
};

QTEST_APPLESS_MAIN(L10nLookupTest)
#include "l10n_lookup_test.moc"
