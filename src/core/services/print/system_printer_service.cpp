#include "core/services/print/system_printer_service.h"

#include "core/services/print/pdf_pages.h"
#include "core/services/print/system_printer.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

QCoro::Task<bool> SystemPrinterService::connect(PrinterDeviceModel) { co_return true; }

QCoro::Task<> SystemPrinterService::disconnect() { co_return; }

QCoro::Task<bool> SystemPrinterService::printFile(QString path) {
  const std::optional<SystemPrinter> target = choosePrinter(listSystemPrinters());
  if (!target) {
    co_return false;
  }
  QFuture<bool> printed = QtConcurrent::run(&PdfPages::print, path, target->name);
  co_return co_await printed;
}
