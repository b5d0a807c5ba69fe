#pragma once

#include "core/services/print/printer_service.h"

// The printers the operating system knows. Each print goes to the default printer when it takes
// jobs, else to the first one that does; rendering and spooling run on a worker thread.
class SystemPrinterService : public PrinterService {
public:
  QCoro::Task<bool> connect(PrinterDeviceModel device) override;
  QCoro::Task<> disconnect() override;
  QCoro::Task<bool> printFile(QString path) override;
};
