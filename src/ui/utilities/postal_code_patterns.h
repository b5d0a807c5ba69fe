#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>

// The postal-code pattern of a country (ISO 3166-1 alpha-2), searched anywhere in a typed code; nothing
// for a country without one.
std::optional<QRegularExpression> postalCodePattern(const QString& countryCode);
