#include "core/beans/locale/locale.h"

QString Locale::toString() const {
  return countryCode ? languageCode + u'_' + *countryCode : languageCode;
}

const QList<Locale>& Locale::supportedLocales() {
  static const QList<Locale> locales{
      {QStringLiteral("cs"), std::nullopt}, {QStringLiteral("de"), std::nullopt},
      {QStringLiteral("en"), std::nullopt}, {QStringLiteral("en"), QStringLiteral("US")},
      {QStringLiteral("es"), std::nullopt}, {QStringLiteral("de"), QStringLiteral("DE")},
      {QStringLiteral("fr"), std::nullopt}, {QStringLiteral("hu"), std::nullopt},
      {QStringLiteral("it"), std::nullopt}, {QStringLiteral("nl"), std::nullopt},
      {QStringLiteral("no"), std::nullopt}, {QStringLiteral("pl"), std::nullopt},
      {QStringLiteral("pt"), std::nullopt}, {QStringLiteral("ro"), std::nullopt},
      {QStringLiteral("ru"), std::nullopt}, {QStringLiteral("tr"), std::nullopt},
      {QStringLiteral("uk"), std::nullopt},
  };
  return locales;
}
