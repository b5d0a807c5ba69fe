/*
 * Picks the text table for a locale and passes text requests on to it. lookupL10n finds the table
 * through tableFor and wraps its address in an L10n; resolveL10n does the same but falls back to
 * English. From then on a plain text is read straight from the table, while an operation turns its
 * numbers into strings and hands its arguments to join by position.
 */
#include "l10n/l10n.h"

#include "l10n/l10n_tables.h"

#include <utility>

namespace {

using TableFunction = const L10nTable& (*)();

// Holds functions rather than tables, so a language's table is built only when it is first asked
// for. Codes must be in Locale's canonical form: "mo" arrives here as "ro".
const std::pair<QStringView, TableFunction> kTablesByLanguage[] = {
    {u"cs", l10nTableCs}, {u"de", l10nTableDe}, {u"en", l10nTableEn}, {u"es", l10nTableEs},
    {u"fr", l10nTableFr}, {u"hu", l10nTableHu}, {u"it", l10nTableIt}, {u"nl", l10nTableNl},
    {u"no", l10nTableNo}, {u"pl", l10nTablePl}, {u"pt", l10nTablePt}, {u"ro", l10nTableRo},
    {u"ru", l10nTableRu}, {u"tr", l10nTableTr}, {u"uk", l10nTableUk}};

// Null for an unlisted language, which includes the empty code of a default Locale.
TableFunction tableOfLanguage(const QString& languageCode) {
  for (const auto& [language, table] : kTablesByLanguage) {
    if (languageCode == language)
      return table;
  }
  return nullptr;
}

const L10nTable* tableFor(const Locale& locale) {
  // The two country variants must be tested before the language search, which ignores the country
  // and would give de_DE the plain German table. de_AT passes both tests and gets that one.
  if (locale.languageCode() == u"de" && locale.countryCode() == u"DE")
    return &l10nTableDeDe();
  if (locale.languageCode() == u"en" && locale.countryCode() == u"US")
    return &l10nTableEnUs();
  const TableFunction table = tableOfLanguage(locale.languageCode());
  return table ? &table() : nullptr;
}

// Maps codes to keys explicitly because the two differ in places: cs is cz, es is sp and uk is ua.
L10nTextKey languageNameKey(const Locale& language) {
  using enum L10nTextKey;
  static const std::pair<QStringView, L10nTextKey> keys[] = {
      {u"cs", cz}, {u"de", de}, {u"de_DE", deFormal}, {u"en", en}, {u"en_US", us}, {u"es", sp},
      {u"fr", fr}, {u"hu", hu}, {u"it", it},          {u"nl", nl}, {u"no", no},    {u"pl", pl},
      {u"pt", pt}, {u"ro", ro}, {u"ru", ru},          {u"tr", tr}, {u"uk", ua}};
  // The country counts for these two only. Any other is cut off, so de_AT is looked up as "de"
  // instead of matching no row and being named English.
  const QString name = language.toString() == u"de_DE" || language.toString() == u"en_US"
                           ? language.toString()
                           : language.languageCode();
  for (const auto& [code, key] : keys) {
    if (name == code)
      return key;
  }
  return en;
}

} // namespace

L10n::L10n() : table_(&l10nTableEn()) {}

const QList<Locale>& L10n::supportedLocales() {
  static const QList<Locale> locales = {
      Locale(u"cs"), Locale(u"de"), Locale(u"en"), Locale(u"en", u"US"), Locale(u"es"), Locale(u"de", u"DE"),
      Locale(u"fr"), Locale(u"hu"), Locale(u"it"), Locale(u"nl"),        Locale(u"no"), Locale(u"pl"),
      Locale(u"pt"), Locale(u"ro"), Locale(u"ru"), Locale(u"tr"),        Locale(u"uk")};
  return locales;
}

// The languages of both country variants are in the list too, so this agrees with tableFor on what
// is supported.
bool L10n::isSupported(const Locale& locale) {
  return tableOfLanguage(locale.languageCode()) != nullptr;
}

// Comes from the table, not from the request: after a lookup of de_AT this is de.
const Locale& L10n::locale() const {
  return table_->locale();
}

QString L10n::text(L10nTextKey key) const {
  return table_->text(key);
}

QString L10n::join(L10nOperationKey key, const QList<QString>& arguments) const {
  return table_->join(key, arguments);
}

QString L10n::mainWelcomeTitle(const QString& name) const {
  return join(L10nOperationKey::mainWelcomeTitle, {name});
}

QString L10n::checkOutSuccessSubtitle(const QString& name) const {
  return join(L10nOperationKey::checkOutSuccessSubtitle, {name});
}

QString L10n::checkInScanScannedTime(const QString& duration) const {
  return join(L10nOperationKey::checkInScanScannedTime, {duration});
}

QString L10n::checkInScanTooEarlyTime(const QString& duration) const {
  return join(L10nOperationKey::checkInScanTooEarlyTime, {duration});
}

QString L10n::selectResourceCategory(const QString& category) const {
  return join(L10nOperationKey::selectResourceCategory, {category});
}

// QString::number writes plain digits without grouping in every locale: 1500 gives "1500".
QString L10n::minutesSelectDuration(qint64 minutes) const {
  return join(L10nOperationKey::minutesSelectDuration, {QString::number(minutes)});
}

QString L10n::hoursSelectDuration(qint64 hours) const {
  return join(L10nOperationKey::hoursSelectDuration, {QString::number(hours)});
}

QString L10n::hoursMinutesSelectDuration(qint64 hours, const QString& minutes) const {
  return join(L10nOperationKey::hoursMinutesSelectDuration, {QString::number(hours), minutes});
}

QString L10n::secondsShort(qint64 seconds) const {
  return join(L10nOperationKey::secondsShort, {QString::number(seconds)});
}

QString L10n::minutesShort(qint64 minutes) const {
  return join(L10nOperationKey::minutesShort, {QString::number(minutes)});
}

// Minutes go first because KIOSK_L10N_OPERATION_KEYS lists them first; the pattern alone decides
// the order on screen.
QString L10n::hoursMinutesShort(const QString& minutes, const QString& hours) const {
  return join(L10nOperationKey::hoursMinutesShort, {minutes, hours});
}

QString L10n::availableFromTime(const QString& time) const {
  return join(L10nOperationKey::availableFromTime, {time});
}

QString L10n::availableFromTomorrowTime(const QString& time) const {
  return join(L10nOperationKey::availableFromTomorrowTime, {time});
}

QString L10n::languageName(const Locale& language) const {
  return text(languageNameKey(language));
}

L10n lookupL10n(const Locale& locale) {
  if (const L10nTable* table = tableFor(locale))
    return L10n(*table);
  throw UnsupportedLocaleError(
      QStringLiteral("L10n.delegate failed to load unsupported locale \"%1\". This is likely an issue with "
                     "the localizations generation tool. Please report it with a reproducible sample.")
          .arg(locale.toString())
          .toStdString());
}

L10n resolveL10n(const Locale& locale) {
  // Checking first means lookupL10n cannot throw here.
  return L10n::isSupported(locale) ? lookupL10n(locale) : L10n();
}
