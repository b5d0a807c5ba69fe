#include "ui/utilities/phone_numbers.h"

#include "core/foundation/program_module.h"
#include "ui/utilities/phone_number_module.h"

namespace PhoneNumbers {

QString typedDigits(const QString& typed) {
  QString digits;
  for (const QChar c : typed) {
    if (c >= u'0' && c <= u'9') {
      digits.append(c);
    }
  }
  // "00" alone may still become "+"; once a digit follows, it is the prefix.
  return digits.size() > 2 && digits.startsWith(QStringLiteral("00")) ? digits.mid(2) : digits;
}

QString layOut(const QString& digits, const QString& mask) {
  QString shown;
  qsizetype next = 0;
  for (const QChar place : mask) {
    if (next == digits.size()) {
      break;
    }
    if (place == u'#') {
      shown.append(digits[next++]);
    } else {
      shown.append(place);
    }
  }
  return shown + digits.mid(next);
}

std::optional<QString> validInternational(const QString& digits) {
  // E.164 allows 15 digits; longer input is no number, whatever the library would make of it.
  constexpr qsizetype kMostDigits = 15;
  if (digits.isEmpty() || digits.size() > kMostDigits) {
    return std::nullopt;
  }
  // Without the module no number can be checked, so none is taken: the field stays invalid.
  const PhoneNumberModule* module = programModule<PhoneNumberModule>(QStringLiteral("kiosk_phone_numbers"));
  return module ? module->validInternational(digits) : std::nullopt;
}

} // namespace PhoneNumbers
