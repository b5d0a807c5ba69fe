#pragma once

#include "l10n/l10n_key.h"
#include "l10n/locale.h"

#include <QList>
#include <QString>

#include <stdexcept>

class L10nTable;

class UnsupportedLocaleError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The terminal's texts in one locale. A value: copies are cheap and share the locale's one table,
// which is built on first use and never changes. Getters are named by their key (l10n_key.h);
// operations join their arguments into the locale's fixed pieces, inserting each argument as it is.
class L10n {
public:
  // English, the texts of the application until a session locale is known.
  L10n();

  // The 17 locales with a table of their own, in the order the language choice offers them.
  static const QList<Locale>& supportedLocales();
  // True when a table serves the locale's language; the country is not looked at.
  static bool isSupported(const Locale& locale);

  // The supported locale whose texts these are.
  const Locale& locale() const;

  QString text(L10nTextKey key) const;

#define KIOSK_L10N_GETTER(key)                                                                               \
  QString key() const {                                                                                      \
    return text(L10nTextKey::key);                                                                           \
  }
  KIOSK_L10N_TEXT_KEYS(KIOSK_L10N_GETTER)
#undef KIOSK_L10N_GETTER

  QString mainWelcomeTitle(const QString& name) const;
  QString checkOutSuccessSubtitle(const QString& name) const;
  QString checkInScanScannedTime(const QString& duration) const;
  QString checkInScanTooEarlyTime(const QString& duration) const;
  QString selectResourceCategory(const QString& category) const;
  QString minutesSelectDuration(qint64 minutes) const;
  QString hoursSelectDuration(qint64 hours) const;
  // minutes: the remaining minutes as two digits.
  QString hoursMinutesSelectDuration(qint64 hours, const QString& minutes) const;
  QString secondsShort(qint64 seconds) const;
  QString minutesShort(qint64 minutes) const;
  // minutes: two digits; hours: two digits already followed by ":". The result puts the hours first.
  QString hoursMinutesShort(const QString& minutes, const QString& hours) const;
  QString availableFromTime(const QString& time) const;
  QString availableFromTomorrowTime(const QString& time) const;

  // The name of a language in these texts' language, chosen by its text form ("de_DE", "en_US",
  // else the language code); the name of English for a language without a name here.
  QString languageName(const Locale& language) const;

  bool operator==(const L10n& other) const {
    return table_ == other.table_;
  }

private:
  explicit L10n(const L10nTable& table) : table_(&table) {}
  friend L10n lookupL10n(const Locale& locale);

  QString join(L10nOperationKey key, const QList<QString>& arguments) const;

  const L10nTable* table_;
};

// The texts of a locale: de_DE and en_US have their own (formal German, US English), every other
// locale gets its language's whatever its country. Throws UnsupportedLocaleError when no table
// serves the language.
L10n lookupL10n(const Locale& locale);

// For a locale read from storage or from the panel: English when no table serves it.
L10n resolveL10n(const Locale& locale);
