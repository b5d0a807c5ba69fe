#pragma once

#include "core/domain/json/record_hash.h"
#include "core/domain/print/printer_kinds.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One printer, from the system's printer list or a printer discovery.
struct PrinterDeviceModel {
  PrinterConnectionType type = PrinterConnectionType::usb;
  PrinterSourceType source = PrinterSourceType::others;
  QString name; // for a system printer, the name the print service lists
  std::optional<QString> vendorId;
  std::optional<QString> productId;
  std::optional<QString> address; // network host, Bluetooth address, or the system printer's URL

  bool operator==(const PrinterDeviceModel&) const = default;

  // The same device as `other`: same connection and source and the same, non-empty address. The name may
  // differ; two printers without an address are never the same.
  bool isSame(const PrinterDeviceModel& other) const;

  static PrinterDeviceModel fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
