#pragma once

#include "core/domain/json/json_reader.h"
#include "l10n/locale.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The panel's language texts ("de", "de-formal", "en-us", "ua") and the locales they stand for.
namespace PanelLocaleConverter {
// "-formal" anywhere gives de_DE, else "-us" gives en_US, else "ua" gives uk; otherwise the supported
// locale without a country whose language code is the whole text. Case matters; nothing else matches.
std::optional<Locale> localeFromString(const std::optional<QString>& text);
// "locales": each text read as above, one that matches nothing becomes en; repeats are dropped, the first
// keeping its place. The key must hold an array of texts (missing or null gives an empty list).
QList<Locale> localesFromJson(const JsonReader& r, const QString& key);
// The language codes alone, in order, repeats kept ("de_DE" is written "de").
QJsonValue localesToJson(const QList<Locale>& locales);
// "de_DE", "cs", or the text "null" for nothing.
QJsonValue localeToString(const std::optional<Locale>& locale);
} // namespace PanelLocaleConverter
