#pragma once

#include "core/services/print/system_printer.h"

#include <QList>
#include <QString>

// The system's print service; the platform files implement it.
namespace PrintQueues {
// The system's printers in its own order.
QList<SystemPrinter> list();
// Hands the PDF at `path` to the named printer as one job called `title`, with the print service's
// own defaults for the queue (paper, scaling). True only when the queue accepted the job. Blocks
// until the print service has answered.
bool submit(const QString& path, const QString& printerName, const QString& title);
} // namespace PrintQueues
