/*
 * Turns digits into an E.164 number with libphonenumber, or into nothing when they do not parse or
 * form no valid number.
 */
#include "ui/phone_numbers/phone_number_plugin.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <string>

std::optional<QString> PhoneNumberPlugin::validInternational(const QString& digits) const {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  // The plus sign makes the digits start with a country code, so the unknown region "ZZ" is enough
  // and no national format is assumed.
  if (util.Parse(QStringLiteral("+%1").arg(digits).toStdString(), "ZZ", &number) !=
          PhoneNumberUtil::NO_PARSING_ERROR ||
      !util.IsValidNumber(number)) {
    return std::nullopt;
  }
  std::string international;
  util.Format(number, PhoneNumberUtil::E164, &international);
  return QString::fromStdString(international);
}
