#pragma once

#include <QString>

// A language with an optional country ("de", "de_DE", "en_US"), as the terminal stores, offers and
// compares languages. Not QLocale: QLocale fills in a likely country ("en" becomes en_US, "de"
// de_DE), while the terminal tells English from US English and German from formal German by exactly
// that country.
//
// Codes are kept in canonical form: a deprecated language or region subtag becomes its preferred
// value ("mo" becomes "ro", region "DD" becomes "DE"), so such a locale compares equal to its
// replacement.
class Locale {
public:
  // No language: supported nowhere.
  Locale() = default;
  // An empty country code means none.
  explicit Locale(QStringView languageCode, QStringView countryCode = {});

  const QString& languageCode() const { return languageCode_; }
  const QString& countryCode() const { return countryCode_; }

  // The text form: the language code, then "_" and the country code when there is one ("de_DE").
  QString toString() const;

  bool operator==(const Locale&) const = default;

private:
  QString languageCode_;
  QString countryCode_;
};
