#pragma once

#include "phone_number_mask_parser/phone_number_mask_parser_result.h"

#include <QHash>
#include <QString>

#include <utility>

// Recognises the country of a typed phone number by its leading digits and lays the digits out by that
// country's mask; a number of no known country is laid out by the default mask.
class PhoneNumberMaskParser {
public:
  explicit PhoneNumberMaskParser(QString defaultMask = QStringLiteral("+### ### #### ####"),
                                 QHash<QString, QString> countryMasks = {})
      : defaultMask_(std::move(defaultMask)), countryMasks_(std::move(countryMasks)) {}

  PhoneNumberMaskParserResult apply(const QString& input) const;

private:
  QString defaultMask_;
  QHash<QString, QString> countryMasks_; // ISO code -> mask replacing the row's own
};
