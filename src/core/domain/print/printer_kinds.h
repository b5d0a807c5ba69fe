#pragma once

#include "core/domain/json/enum_table.h"

// How a printer is reached: by name (USB or a system printer), classic Bluetooth, Bluetooth LE, or by
// network address.
enum class PrinterConnectionType { usb, bluetooth, ble, network };

// A Brother label printer, or any other printer.
enum class PrinterSourceType { brother, others };

// Receipt or label output of the receipt-printer service.
enum class PrinterPaperType { receipt, label };

template <> const EnumTable<PrinterConnectionType>& enumTable<PrinterConnectionType>();
template <> const EnumTable<PrinterSourceType>& enumTable<PrinterSourceType>();
template <> const EnumTable<PrinterPaperType>& enumTable<PrinterPaperType>();
