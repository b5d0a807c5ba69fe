#pragma once

#include <QString>

#include <optional>

// The mobile-number field's rules: what is shown is only a layout of the digits typed; the answer is
// built from every one of them and checked by libphonenumber, in the phone-number module.
namespace PhoneNumbers {

// Every digit of the typed text in order, a leading "00" read as the "+" it stands for once a digit
// follows it.
QString typedDigits(const QString& typed);

// The digits laid out by a mask ("#" a digit place, every other character written as it is up to
// the last digit); digits beyond the mask's places follow its last group, so none is lost.
QString layOut(const QString& digits, const QString& mask);

// "+" and the digits (calling code first, E.164) when they make a valid number of the calling code
// they start with; nothing otherwise, and nothing when the phone-number module cannot be loaded.
std::optional<QString> validInternational(const QString& digits);

} // namespace PhoneNumbers
