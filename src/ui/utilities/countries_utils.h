#pragma once

#include "l10n/locale.h"
#include "phone_number_mask_parser/phone_number_mask_parser_country.h"

#include <QList>
#include <QString>

#include <optional>

// The country list of the checkout form's country and mobile-number controls and the names they show,
// in the current language's locale.
namespace CountriesUtils {
// All rows of the phone-number country table: the preferred countries first in their own order, then the
// others in table order.
QList<PhoneNumberMaskParserCountry> countries();

// The country's name in the locale's language, or the code itself when it names no country.
QString countryNameByCode(const Locale& locale, const QString& isoCode);

// The row whose ISO code is the locale's language code (fr gives France), else Germany.
PhoneNumberMaskParserCountry deviceLocaleCountry(const Locale& locale);

std::optional<PhoneNumberMaskParserCountry> countryByNumber(const std::optional<QString>& number);
} // namespace CountriesUtils
