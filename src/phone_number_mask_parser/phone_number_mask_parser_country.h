#pragma once

#include <QString>

// One row of the country table of the phone-number masks.
struct PhoneNumberMaskParserCountry {
  QString name;      // in English; the phone formatter is given this name
  QString isoCode;   // one row holds three codes in one text: "GP, BL, MF"
  QString phoneCode; // "+49"
  QString mask;      // "#" stands for one digit, every other character is written as it is

  bool operator==(const PhoneNumberMaskParserCountry&) const = default;
};
