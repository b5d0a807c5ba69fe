#pragma once

#include <QList>
#include <QString>

// A language with an optional country ("de", "de_DE", "en_US"). Not QLocale: QLocale fills in a likely
// country, while the terminal tells German from formal German by exactly that country.
class Locale {
public:
  Locale() = default;
  // An empty country code means none.
  explicit Locale(QStringView languageCode, QStringView countryCode = {})
      : languageCode_(languageCode.toString()), countryCode_(countryCode.toString()) {}

  const QString& languageCode() const { return languageCode_; }
  const QString& countryCode() const { return countryCode_; }

  // The language code, then "_" and the country code when there is one.
  QString name() const {
    return countryCode_.isEmpty() ? languageCode_ : languageCode_ + u'_' + countryCode_;
  }

  bool operator==(const Locale&) const = default;

  // The locales the terminal has texts for, in this order: cs, de, en, en_US, es, de_DE, fr, hu, it, nl,
  // no, pl, pt, ro, ru, tr, uk.
  static const QList<Locale>& supportedLocales();

private:
  QString languageCode_;
  QString countryCode_;
};
