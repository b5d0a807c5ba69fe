#pragma once

#include "core/services/print/printer_service.h"

// Brother label printers. Their printer library does not exist on this platform: it knows no models
// or labels, so no printer connects and nothing prints.
class BrotherPrinterService : public PrinterService {
public:
  QCoro::Task<bool> connect(PrinterDeviceModel) override { co_return false; }
  QCoro::Task<> disconnect() override { co_return; }
  QCoro::Task<bool> printFile(QString) override { co_return false; }
};
