#include "ui/utilities/phone_numbers.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <string>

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
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  if (util.Parse(QStringLiteral("+%1").arg(digits).toStdString(), "ZZ", &number) != PhoneNumberUtil::NO_PARSING_ERROR ||
      !util.IsValidNumber(number)) {
    return std::nullopt;
  }
  std::string international;
  util.Format(number, PhoneNumberUtil::E164, &international);
  return QString::fromStdString(international);
}

} // namespace PhoneNumbers
