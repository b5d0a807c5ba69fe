#pragma once

#include <QString>
#include <QtPlugin>

#include <optional>

// What the phone-number module gives: libphonenumber's check of a number. The library and its
// tables load with the module, the first time a visitor types a phone number.
class PhoneNumberModule {
public:
  virtual ~PhoneNumberModule() = default;
  // "+" and the digits in E.164 when they make a valid number of the calling code they start with.
  virtual std::optional<QString> validInternational(const QString& digits) const = 0;
};

#define KIOSK_PHONE_NUMBER_MODULE_IID "kiosk.PhoneNumberModule/1"
Q_DECLARE_INTERFACE(PhoneNumberModule, KIOSK_PHONE_NUMBER_MODULE_IID)
