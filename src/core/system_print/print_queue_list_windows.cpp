/*
 * Takes the printers from Qt in its order; the name also serves as the second field, and only a
 * printer in the error state gets false in the last.
 */
#include "core/system_print/print_queues.h"

#include <QPrinterInfo>

QList<SystemPrinter> PrintQueues::list() {
  const QString defaultName = QPrinterInfo::defaultPrinterName();
  QList<SystemPrinter> printers;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    printers.append(SystemPrinter{info.printerName(), info.printerName(), info.printerName() == defaultName,
                                  info.state() != QPrinter::Error});
  }
  return printers;
}
