#include "phone_number_mask_parser/phone_number_mask_parser.h"

#include "phone_number_mask_parser/phone_number_mask_countries.h"

namespace {
constexpr qsizetype longestPrefix = 4;

bool isAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

QString digitsOf(const QString& input) {
  QString digits;
  for (const QChar c : input) {
    if (isAsciiDigit(c)) {
      digits += c;
    }
  }
  return digits;
}

const PhoneNumberMaskParserCountry* countryOf(const QString& digits) {
  for (qsizetype length = std::min(digits.size(), longestPrefix); length > 0; --length) {
    if (const auto* country = phoneNumberMaskCountryForPrefix(QStringView(digits).left(length))) {
      return country;
    }
  }
  return nullptr;
}

// A national prefix typed in place of the country code (the Russian 8) becomes the country code.
QString withPhoneCode(QString digits, const QString& phoneCode) {
  const QString codeDigits = digitsOf(phoneCode);
  const qsizetype count = std::min(codeDigits.size(), digits.size());
  digits.replace(0, count, codeDigits.left(count));
  return digits;
}

// "#" writes the next digit; a digit in the mask is written itself and uses up one digit; everything else
// is written as it is. Stops when the digits or the mask run out, so no literal trails the last digit.
QString layOut(const QString& digits, const QString& mask) {
  QString text;
  qsizetype next = 0;
  for (const QChar c : mask) {
    if (next >= digits.size()) {
      break;
    }
    if (c == u'#') {
      text += digits[next++];
    } else {
      text += c;
      next += isAsciiDigit(c) ? 1 : 0;
    }
  }
  return text;
}
} // namespace

PhoneNumberMaskParserResult PhoneNumberMaskParser::apply(const QString& input) const {
  const QString digits = digitsOf(input);
  if (digits.isEmpty()) {
    return {};
  }
  const auto* country = countryOf(digits);
  if (country == nullptr) {
    return {layOut(digits, defaultMask_), std::nullopt};
  }
  const QString mask = countryMasks_.value(country->isoCode, country->mask);
  return {layOut(withPhoneCode(digits, country->phoneCode), mask), *country};
}
