#pragma once

#include "phone_number_mask_parser/phone_number_mask_parser_country.h"

#include <QList>
#include <QStringView>

// The country table in its fixed order.
const QList<PhoneNumberMaskParserCountry>& phoneNumberMaskCountries();

// The row whose leading digits are exactly `digits` ("49" for Germany, "1670" for the Northern Mariana
// Islands), or nothing.
const PhoneNumberMaskParserCountry* phoneNumberMaskCountryForPrefix(QStringView digits);
