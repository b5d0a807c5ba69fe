#pragma once

#include "ui/utilities/phone_number_module.h"

#include <QObject>

// The root object of the phone-number module.
class PhoneNumberPlugin : public QObject, public PhoneNumberModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID KIOSK_PHONE_NUMBER_MODULE_IID)
  Q_INTERFACES(PhoneNumberModule)
public:
  std::optional<QString> validInternational(const QString& digits) const override;
};
