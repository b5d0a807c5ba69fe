/*
 * Pairs the laid-out text of a phone number with the country recognised for it, if any.
 */
#pragma once

#include "phone_number_mask_parser/phone_number_mask_parser_country.h"

#include <QString>

#include <optional>

struct PhoneNumberMaskParserResult {
  QString maskedText;
  std::optional<PhoneNumberMaskParserCountry> country;

  bool operator==(const PhoneNumberMaskParserResult&) const = default;
};
