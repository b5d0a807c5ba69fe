#pragma once

#include "core/services/print/printer_service.h"
#include "core/services/print/system_printer_directory.h"

#include <memory>

// The printers the operating system knows. Each print goes to the default printer when it takes
// jobs, else to the first one that does, as the printers were last listed; a print that finds no
// such printer there, or that the chosen one refuses, lists them again and goes to the one chosen
// then. The file goes to the print service as it is; checking and handing it over run on a worker
// thread.
class SystemPrinterService : public PrinterService {
public:
  explicit SystemPrinterService(std::shared_ptr<SystemPrinterDirectory> printers);

  QCoro::Task<bool> connect(PrinterDeviceModel device) override;
  QCoro::Task<> disconnect() override;
  QCoro::Task<bool> printFile(QString path) override;

private:
  std::shared_ptr<SystemPrinterDirectory> printers_;
};
