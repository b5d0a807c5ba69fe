#pragma once

#include "core/services/print/printer_service.h"

// Receipt printers on classic Bluetooth. This platform has no Bluetooth printing library, so no
// printer connects and nothing prints.
class BluetoothEscPosPrinterService : public PrinterService {
public:
  QCoro::Task<bool> connect(PrinterDeviceModel) override { co_return false; }
  QCoro::Task<> disconnect() override { co_return; }
  QCoro::Task<bool> printFile(QString) override { co_return false; }
};
