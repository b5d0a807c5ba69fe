#pragma once

#include <QList>
#include <QString>

#include <optional>

// A language with an optional country, as the terminal's texts are chosen: "de" and "de_DE" (formal
// German) are two locales. QLocale is not used for this because it always fills in a country.
struct Locale {
  QString languageCode;
  std::optional<QString> countryCode;

  bool operator==(const Locale&) const = default;

  // "de", "de_DE", "en_US".
  QString toString() const;

  // The locales the terminal has texts for, in this order: cs, de, en, en_US, es, de_DE, fr, hu, it, nl,
  // no, pl, pt, ro, ru, tr, uk. The application, the panel's locale parsing and the language choice share it.
  static const QList<Locale>& supportedLocales();
};
