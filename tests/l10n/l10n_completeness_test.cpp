/*
 * Holds every supported locale against English: no plain text may be blank, and a text that reads
 * as in English counts as untranslated unless an exception covers it. Plain texts are reached by
 * walking the key enum, texts with arguments through the shared list of operation calls, so a
 * check over all texts has to walk both. The data-driven tests get one row per supported locale
 * and look up their L10n from the row's language and country. Two further tests pin which keys
 * en_US and de_DE change against their base language, so a new wording there can require an edit
 * of the lists here.
 */
#include "l10n/l10n.h"
#include "support/l10n_operation_calls.h"

#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// Texts that may read as in English, because they are the same word in that language.
struct SameAsEnglish {
  // Names as Locale::toString() writes them, matched exactly: de does not cover de_DE, which is
  // why the timePickerOk entry lists both.
  QStringList locales;
  // The name that l10nKeyName() gives, of a plain text or of an operation. It is a view, so it has
  // to point at something that outlives the list, as the literals do.
  QStringView key;
  const char* reason;
};

// An entry works both ways. It lets the text pass in textsAreTranslated, and the test of the list
// itself fails once that text differs from English, so the entry has to go when a real translation
// arrives.
const QList<SameAsEnglish>& sameAsEnglish() {
  // Built on the first call and then kept, so the separate begin() and end() calls in
  // mayEqualEnglish() belong to the same list.
  static const QList<SameAsEnglish> list = {
      {{u"cs"_qs, u"es"_qs, u"fr"_qs, u"it"_qs, u"no"_qs, u"pl"_qs, u"pt"_qs},
       u"minutesSelectDuration",
       "min is the usual symbol for minutes"},
      {{u"es"_qs, u"fr"_qs, u"it"_qs, u"pt"_qs, u"ro"_qs},
       u"hoursSelectDuration",
       "h is the usual symbol for hours"},
      {{u"es"_qs, u"fr"_qs, u"it"_qs, u"pt"_qs}, u"hoursMinutesSelectDuration", "the same two symbols"},
      {{u"nl"_qs}, u"printers", "Dutch uses the English word"},
      {{u"nl"_qs}, u"open", "the same imperative in Dutch"},
      {{u"cs"_qs, u"it"_qs, u"pt"_qs, u"ro"_qs}, u"checkIn", "these languages use the English loanword"},
      {{u"cs"_qs, u"de"_qs, u"de_DE"_qs, u"fr"_qs, u"hu"_qs, u"it"_qs, u"nl"_qs, u"no"_qs, u"pl"_qs, u"pt"_qs,
        u"ro"_qs},
       u"timePickerOk",
       "OK is the usual button label"},
  };
  return list;
}

// One entry has to name both the key and the locale: nl passes for printers, but de does not.
bool mayEqualEnglish(const Locale& locale, QStringView key) {
  return std::any_of(sameAsEnglish().begin(), sameAsEnglish().end(), [&](const SameAsEnglish& same) {
    return same.key == key && same.locales.contains(locale.toString());
  });
}

// Keys that must read as in English in all locales, not just in some. textsAreTranslated skips
// them and invariantTextsAreTheSameEverywhere demands the equality, so a key added here is
// enforced for each supported locale.
const QSet<L10nTextKey> kInvariant = {L10nTextKey::bluetooth, L10nTextKey::usb, L10nTextKey::wifi,
                                      L10nTextKey::euCloud, L10nTextKey::euCloudPlus};

// Casts each index to a key, so the enum has to run from 0 to kL10nTextKeyCount - 1 without gaps.
QList<L10nTextKey> allTextKeys() {
  QList<L10nTextKey> keys;
  for (std::size_t index = 0; index < kL10nTextKeyCount; ++index)
    keys.append(static_cast<L10nTextKey>(index));
  return keys;
}

// The keys whose texts differ between two locales.
QStringList differingKeys(const L10n& variant, const L10n& base) {
  QStringList keys;
  for (L10nTextKey key : allTextKeys()) {
    if (variant.text(key) != base.text(key))
      keys << l10nKeyName(key).toString();
  }
  // Operations are compared by their results. The call takes nothing but the L10n, so a difference
  // comes from the words of the locale.
  for (const L10nOperationCall& operation : l10nOperationCalls()) {
    if (operation.call(variant) != operation.call(base))
      keys << l10nKeyName(operation.key).toString();
  }
  // Plain keys come in enum order with the operations after them; sorting makes the result
  // comparable with a list written in another order.
  keys.sort();
  return keys;
}

// Takes its list by value, so a braced list can be passed straight in and comes back in the order
// differingKeys() uses.
QStringList sorted(QStringList keys) {
  keys.sort();
  return keys;
}

} // namespace

class L10nCompletenessTest : public QObject {
  Q_OBJECT
private:
  // Language and country go in separate columns because the tests rebuild the Locale from the two.
  // The row is named after the whole locale, so a failure shows which one it was.
  static void addEveryLocale() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    for (const Locale& locale : L10n::supportedLocales())
      QTest::newRow(locale.toString().toUtf8().constData()) << locale.languageCode() << locale.countryCode();
  }

private Q_SLOTS:
  void everyTextIsThere_data() { addEveryLocale(); }
  // Trimmed first, so a text of nothing but spaces counts as missing. The words of operations are
  // checked in operationsKeepEveryArgumentOnce.
  void everyTextIsThere() {
    QFETCH(QString, language);
    QFETCH(QString, country);
    const L10n l10n = lookupL10n(Locale(language, country));
    for (L10nTextKey key : allTextKeys())
      QVERIFY2(!l10n.text(key).trimmed().isEmpty(), qPrintable(l10nKeyName(key).toString()));
  }

  void textsAreTranslated_data() { addEveryLocale(); }
  // Gathers the names and compares the joined list with an empty string, so one run shows all
  // untranslated texts of a locale instead of stopping at the first.
  void textsAreTranslated() {
    QFETCH(QString, language);
    QFETCH(QString, country);
    const Locale locale(language, country);
    // Looks at the language alone, so en_US is skipped too; its differences have a test of their
    // own.
    if (locale.languageCode() == u"en")
      QSKIP("English is the reference");
    const L10n l10n = lookupL10n(locale);
    const L10n english = lookupL10n(Locale(u"en"));
    QStringList untranslated;
    for (L10nTextKey key : allTextKeys()) {
      const QStringView name = l10nKeyName(key);
      if (!kInvariant.contains(key) && !mayEqualEnglish(locale, name) && l10n.text(key) == english.text(key))
        untranslated << name.toString();
    }
    // kInvariant is not asked here: an operation can only be excused through sameAsEnglish(), as
    // the three duration texts are.
    for (const L10nOperationCall& operation : l10nOperationCalls()) {
      const QStringView name = l10nKeyName(operation.key);
      if (!mayEqualEnglish(locale, name) && operation.call(l10n) == operation.call(english))
        untranslated << name.toString();
    }
    QCOMPARE(untranslated.join(u", "), QString());
  }

  void theSameAsEnglishListHoldsOnlyTextsThatAreTheSame() {
    const L10n english = lookupL10n(Locale(u"en"));
    for (const SameAsEnglish& same : sameAsEnglish()) {
      for (const QString& name : same.locales) {
        // de_DE gives de and DE. A plain nl has no second part, and value(1) then yields an empty
        // string where an index would be out of range.
        const QStringList parts = name.split(u'_');
        const L10n l10n = lookupL10n(Locale(parts.value(0), parts.value(1)));
        // Searches by name, plain keys first, because an entry may mean either kind. The lambda
        // names no return type, so its returns all have to be of the same one.
        const auto call = [&](const L10n& texts) {
          for (L10nTextKey key : allTextKeys()) {
            if (l10nKeyName(key) == same.key)
              return texts.text(key);
          }
          for (const L10nOperationCall& operation : l10nOperationCalls()) {
            if (l10nKeyName(operation.key) == same.key)
              return operation.call(texts);
          }
          return QString();
        };
        QVERIFY2(call(l10n) == call(english), qPrintable(name + u' ' + same.key.toString()));
      }
    }
  }

  void thePairButtonStandsInStraightQuotes_data() { addEveryLocale(); }
  // Counts the plain double quote only, so a translation with typographic quotes fails. The
  // English Select "Pair Display" has the required two.
  void thePairButtonStandsInStraightQuotes() {
    QFETCH(QString, language);
    QFETCH(QString, country);
    QCOMPARE(lookupL10n(Locale(language, country)).selectDisplayOrCreate().count(u'"'), 2);
  }

  void invariantTextsAreTheSameEverywhere_data() { addEveryLocale(); }
  void invariantTextsAreTheSameEverywhere() {
    QFETCH(QString, language);
    QFETCH(QString, country);
    const L10n l10n = lookupL10n(Locale(language, country));
    const L10n english = lookupL10n(Locale(u"en"));
    for (L10nTextKey key : kInvariant)
      QCOMPARE(l10n.text(key), english.text(key));
    // Equality with English would still hold if English changed along with the rest, so these
    // three are also pinned to their wording.
    QCOMPARE(l10n.bluetooth(), u"Bluetooth");
    QCOMPARE(l10n.usb(), u"USB");
    QCOMPARE(l10n.wifi(), u"Wi-Fi");
  }

  void operationsKeepEveryArgumentOnce_data() { addEveryLocale(); }
  // Arguments are counted as substrings of the whole result, so the sample values must not occur
  // in the words of a language or inside one another.
  void operationsKeepEveryArgumentOnce() {
    QFETCH(QString, language);
    QFETCH(QString, country);
    const L10n l10n = lookupL10n(Locale(language, country));
    for (const L10nOperationCall& operation : l10nOperationCalls()) {
      const QString result = operation.call(l10n);
      // A copy to cut from, so the count for the next argument still sees the complete result.
      QString rest = result;
      for (const QString& argument : operation.arguments) {
        // A count of 0 means the translation dropped the argument, 2 that it repeats it.
        QVERIFY2(result.count(argument) == 1,
                 qPrintable(l10nKeyName(operation.key).toString() + u": "_qs + result));
        rest.remove(argument);
      }
      // Every operation has words or units of its own around its arguments.
      QVERIFY2(!rest.trimmed().isEmpty(), qPrintable(l10nKeyName(operation.key).toString()));
    }
  }

  // Fails in both directions: a text that starts to differ from en is one name too many, and one
  // that becomes equal to it is a name missing.
  void usEnglishReplacesExactlyItsSixteenTexts() {
    QCOMPARE(differingKeys(lookupL10n(Locale(u"en", u"US")), lookupL10n(Locale(u"en"))),
             sorted({u"selectDisplayOrCreate"_qs, u"enterOrScanCode"_qs, u"pageAutoUpdate"_qs,
                     u"incorrectEmail"_qs, u"badgePrintingTitle"_qs, u"badgePrintedTitle"_qs,
                     u"badgePrintFailedTitle"_qs, u"ticketPrintingTitle"_qs, u"ticketPrintedTitle"_qs,
                     u"ticketPrintFailedTitle"_qs, u"signDocumentTitle"_qs, u"scanTooEarlyMessage"_qs,
                     u"scanTooLateMessage"_qs, u"unpaidScanErrorMessage"_qs,
                     u"noEmailRegistrationErrorTitle"_qs, u"noEmailRegistrationErrorSubtitle"_qs}));
  }

  // The base is informal German, not English. The list mixes plain keys with operations such as
  // selectResourceCategory, because differingKeys() reports both.
  void formalGermanReplacesExactlyItsFiftyOneTexts() {
    const QStringList formal = {u"torviDisplayWelcomeMessage"_qs,
                                u"selectDisplayOrCreate"_qs,
                                u"enterOrScanCode"_qs,
                                u"open"_qs,
                                u"pageAutoUpdate"_qs,
                                u"poweredByTorvi"_qs,
                                u"mainWelcomeSubtitle"_qs,
                                u"tapToStart"_qs,
                                u"selectYourLanguage"_qs,
                                u"selectYourCheckIn"_qs,
                                u"selectCheckInOrCheckOut"_qs,
                                u"checkInTitle"_qs,
                                u"checkInSubtitle"_qs,
                                u"checkOutBookingTitle"_qs,
                                u"checkOutBookingSubtitle"_qs,
                                u"incorrectEmail"_qs,
                                u"successCheckInSubtitle"_qs,
                                u"checkInScanScanned"_qs,
                                u"checkInScanTooEarly"_qs,
                                u"checkInScanTooEarlyTime"_qs,
                                u"badgePrintingTitle"_qs,
                                u"badgePrintedTitle"_qs,
                                u"badgePrintFailedTitle"_qs,
                                u"yourTickerNumber"_qs,
                                u"selectResourceCategory"_qs,
                                u"chooseVisitType"_qs,
                                u"chooseTimePeriod"_qs,
                                u"hostSelectTitle"_qs,
                                u"formsTitle"_qs,
                                u"pleaseCheckYourInput"_qs,
                                u"signDocumentTitle"_qs,
                                u"addSignatureHint"_qs,
                                u"sendCopyByEmail"_qs,
                                u"checkoutConfirmation"_qs,
                                u"enterSettingsCode"_qs,
                                u"createSettingsCode"_qs,
                                u"wrongSettingsCode"_qs,
                                u"displayName"_qs,
                                u"enterDisplayName"_qs,
                                u"enableWirelessMethodTitle"_qs,
                                u"enableWirelessMethodSubtitle"_qs,
                                u"noInternetSubtitle"_qs,
                                u"reauthenticateTitle"_qs,
                                u"noResourceConnectedSubtitle"_qs,
                                u"connectionTimeoutTitle"_qs,
                                u"receiveTimeoutTitle"_qs,
                                u"unpaidScanErrorMessage"_qs,
                                u"noEmailRegistrationErrorTitle"_qs,
                                u"noEmailRegistrationErrorSubtitle"_qs,
                                u"customDomain"_qs,
                                u"domainIncorrect"_qs};
    // Comes before the comparison, so a name lost from the list shows as a wrong count, not as a
    // difference in the texts.
    QCOMPARE(formal.size(), 51);
    QCOMPARE(differingKeys(lookupL10n(Locale(u"de", u"DE")), lookupL10n(Locale(u"de"))), sorted(formal));
  }

  void timeoutTitlesDifferOnlyInInformalGerman_data() { addEveryLocale(); }
  // Compares two booleans, so the rule is strict both ways: de must have two different titles, and
  // all other locales, de_DE included, must use one text for both.
  void timeoutTitlesDifferOnlyInInformalGerman() {
    QFETCH(QString, language);
    QFETCH(QString, country);
    const Locale locale(language, country);
    const L10n l10n = lookupL10n(locale);
    QCOMPARE(l10n.connectionTimeoutTitle() != l10n.receiveTimeoutTitle(), locale == Locale(u"de"));
  }

  void informalGermanTimeoutTitlesReadAsGiven() {
    const L10n german = lookupL10n(Locale(u"de"));
    QCOMPARE(german.connectionTimeoutTitle(),
             u"Die Anfrage hat länger gedauert als erwartet. Bitte überprüfe "
             u"die Internetverbindung und versuche es erneut");
    // The connection title above says "die Internetverbindung"; this pins the other wording, which
    // keeps the two titles apart.
    QVERIFY(german.receiveTimeoutTitle().contains(u"deine Internetverbindung"));
    const L10n formal = lookupL10n(Locale(u"de", u"DE"));
    QCOMPARE(formal.connectionTimeoutTitle(), formal.receiveTimeoutTitle());
  }

  // Turkish puts the name first where English puts it last, and Hungarian has words on both sides,
  // so the place of an argument belongs to the translation.
  void namedArgumentsFollowTheirLanguage() {
    QCOMPARE(lookupL10n(Locale(u"tr")).mainWelcomeTitle(u"Acme"_qs), u"Acme hoş geldiniz");
    QCOMPARE(lookupL10n(Locale(u"tr")).selectResourceCategory(u"Oda"_qs), u"Oda seçin");
    QCOMPARE(lookupL10n(Locale(u"hu")).checkOutSuccessSubtitle(u"Acme"_qs),
             u"Köszönjük, hogy ellátogatott a(z) Acme-hoz/-hez!");
  }

  // Both variants share these units, which is why hoursMinutesSelectDuration is absent from the
  // formal list.
  void germanDurationsUseGermanUnits() {
    const L10n german = lookupL10n(Locale(u"de"));
    QCOMPARE(german.hoursMinutesSelectDuration(1, u"30"_qs), u"1 Std. 30 Min.");
    QCOMPARE(lookupL10n(Locale(u"de", u"DE")).hoursMinutesSelectDuration(1, u"30"_qs), u"1 Std. 30 Min.");
  }
};

// Creates no application object, so a test added here cannot rely on one. The .moc include has to
// follow because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(L10nCompletenessTest)
#include "l10n_completeness_test.moc"
