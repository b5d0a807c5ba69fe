#include "core/system_print/print_queues.h"

#include <QPrinterInfo>

#include <cups/cups.h>

// Qt lists the CUPS queues but not whether a queue takes jobs: a queue that rejects them would
// swallow the ticket, so that flag comes from CUPS itself.
QList<SystemPrinter> PrintQueues::list() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests(&dests);
  const QString defaultName = QPrinterInfo::defaultPrinterName();
  QList<SystemPrinter> printers;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    const QByteArray queue = name.toLocal8Bit();
    const cups_dest_t* dest = cupsGetDest(queue.constData(), nullptr, count, dests);
    const char* accepting =
        dest ? cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options) : nullptr;
    const char* uri = dest ? cupsGetOption("device-uri", dest->num_options, dest->options) : nullptr;
    printers.append(SystemPrinter{name, uri ? QString::fromLocal8Bit(uri) : name, name == defaultName,
                                  accepting && qstrcmp(accepting, "true") == 0});
  }
  cupsFreeDests(count, dests);
  return printers;
}
