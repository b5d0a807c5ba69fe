/*
 * Translates between the panel's language texts and Locale values, singly or as lists. Reading a
 * list sends each text through localeFromString and fills in English where that finds nothing.
 * Writing a list keeps only language codes, so de_DE read from "de-formal" goes out as "de".
 */
#include "core/domain/display_panel/panel_locale_converter.h"

#include "l10n/l10n.h"

#include <QJsonArray>

std::optional<Locale> PanelLocaleConverter::localeFromString(const std::optional<QString>& text) {
  if (!text) {
    return std::nullopt;
  }
  if (text->contains(QStringLiteral("-formal"))) {
    return Locale(u"de", u"DE");
  }
  if (text->contains(QStringLiteral("-us"))) {
    return Locale(u"en", u"US");
  }
  if (text->contains(QStringLiteral("ua"))) {
    return Locale(u"uk");
  }
  for (const auto& locale : L10n::supportedLocales()) {
    // Entries with a country are skipped, so a plain "de" cannot pick up de_DE.
    if (locale.countryCode().isEmpty() && locale.languageCode() == *text) {
      return locale;
    }
  }
  return std::nullopt;
}

QList<Locale> PanelLocaleConverter::localesFromJson(const JsonReader& r, const QString& key) {
  QList<Locale> locales;
  for (const auto& text : r.optionalStringList(key).value_or(QStringList{})) {
    const Locale locale = localeFromString(text).value_or(Locale(u"en"));
    // Compared after the fallback: two unknown texts both become en and leave one entry.
    if (!locales.contains(locale)) {
      locales.append(locale);
    }
  }
  return locales;
}

QJsonValue PanelLocaleConverter::localesToJson(const QList<Locale>& locales) {
  QJsonArray codes;
  for (const auto& locale : locales) {
    codes.append(locale.languageCode());
  }
  return codes;
}

QJsonValue PanelLocaleConverter::localeToString(const std::optional<Locale>& locale) {
  return locale ? locale->toString() : QStringLiteral("null");
}
