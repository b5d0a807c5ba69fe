/*
 * Lists the printers through Qt's printer info; the name doubles as the id, and a printer counts
 * as available unless its state is Error.
 */
#include "core/services/print/system_printer.h"

#include <QPrinterInfo>

QList<SystemPrinter> listSystemPrinters() {
  const QString defaultName = QPrinterInfo::defaultPrinterName();
  QList<SystemPrinter> printers;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    printers.append(SystemPrinter{info.printerName(), info.printerName(), info.printerName() == defaultName,
                                  info.state() != QPrinter::Error});
  }
  return printers;
}
