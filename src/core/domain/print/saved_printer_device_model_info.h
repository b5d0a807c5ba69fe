#pragma once

#include "core/domain/json/record_hash.h"
#include "core/domain/print/brother_saved_info.h"
#include "core/domain/print/printer_device_model.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The printer choice kept in secure storage across restarts: the printer last connected and what its
// printing service needs to reconnect.
struct SavedPrinterDeviceModelInfo {
  PrinterDeviceModel printer;
  std::optional<PrinterPaperType> paperType;   // receipt-printer service only
  std::optional<BrotherSavedInfo> brotherInfo; // Brother service only

  bool operator==(const SavedPrinterDeviceModelInfo&) const = default;

  static SavedPrinterDeviceModelInfo fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
