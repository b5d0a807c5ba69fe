/*
 * Prints a ticket in up to two attempts. The PDF is first checked, then goes to the printer chosen
 * from the kept listing; only when that gives no printer or the job is refused does a fresh
 * listing choose again. The blocking calls run on worker threads while the coroutine awaits them.
 */
#include "core/services/print/system_printer_service.h"

#include "core/async/spawn.h"
#include "core/services/print/pdf_pages.h"
#include "core/services/print/system_print_job.h"

#include <QFileInfo>

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {
QCoro::Task<bool> submitOnWorker(QString path, QString printerName) {
  co_return co_await QtConcurrent::run(&submitPrintJob, path, printerName,
                                       QFileInfo(path).completeBaseName());
}
} // namespace

SystemPrinterService::SystemPrinterService(std::shared_ptr<SystemPrinterDirectory> printers)
    : printers_(std::move(printers)) {}

QCoro::Task<bool> SystemPrinterService::connect(PrinterDeviceModel) {
  co_return true;
}

QCoro::Task<> SystemPrinterService::disconnect() {
  co_return;
}

QCoro::Task<bool> SystemPrinterService::printFile(QString path) {
  // Holds the directory through the awaits below, even if the service is destroyed meanwhile.
  const std::shared_ptr<SystemPrinterDirectory> printers = printers_;
  // A print service takes any file and would print an error page or half a ticket.
  if (!co_await QtConcurrent::run(&PdfPages::isWhole, path)) {
    co_return false;
  }
  const std::optional<QList<SystemPrinter>>& listed = printers->lastListing();
  const std::optional<SystemPrinter> known = listed ? choosePrinter(*listed) : std::nullopt;
  if (known && co_await submitOnWorker(path, known->name)) {
    // The next print sees a printer added or changed meanwhile.
    spawn(printers->refresh());
    co_return true;
  }
  const std::optional<SystemPrinter> found = choosePrinter(co_await printers->refresh());
  // The same printer has just refused this file, so it is not asked twice.
  if (!found || (known && found->name == known->name)) {
    co_return false;
  }
  co_return co_await submitOnWorker(path, found->name);
}
