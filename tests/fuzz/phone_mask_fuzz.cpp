// A phone number as a visitor types it: laid out by its country's mask, it never shows more digits
// than the visitor typed, and no literal of the mask after the last one.
#include "fuzz_input.h"

#include "phone_number_mask_parser/phone_number_mask_parser.h"

#include <algorithm>

namespace {
bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

qsizetype digitCount(const QString& text) {
  return std::count_if(text.begin(), text.end(), isDigit);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString typed = fuzz::textOf(data, size);
  const PhoneNumberMaskParser parser;
  const PhoneNumberMaskParserResult result = parser.apply(typed);
  if (digitCount(result.maskedText) > digitCount(typed)) {
    fuzz::fail("the mask adds digits:", result.maskedText);
  }
  if (!result.maskedText.isEmpty() && !isDigit(result.maskedText.back())) {
    fuzz::fail("the mask ends in a literal:", result.maskedText);
  }
  return 0;
}
