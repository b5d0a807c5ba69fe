#pragma once

#include <QString>

// Hands the PDF at `path` to the named system printer as one job called `title`, with the print
// service's own defaults for the queue (paper, scaling). True only when the queue accepted the job.
// Blocks until the print service has answered: run it on a worker thread. The print module
// does it; without the module no job is accepted.
bool submitPrintJob(const QString& path, const QString& printerName, const QString& title);
