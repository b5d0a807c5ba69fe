/*
 * Passes the print module's calls on to PrintQueues and PdfDocument and keeps no state. Each PDF
 * call loads its own document, so checking a file and then rendering it reads it twice.
 */
#include "core/system_print/system_print_plugin.h"

#include "core/system_print/pdf_document.h"
#include "core/system_print/print_queues.h"

QList<SystemPrinter> SystemPrintPlugin::listPrinters() const {
  return PrintQueues::list();
}

bool SystemPrintPlugin::submitJob(const QString& path, const QString& printerName,
                                  const QString& title) const {
  return PrintQueues::submit(path, printerName, title);
}

bool SystemPrintPlugin::isWholePdf(const QString& path) const {
  QPdfDocument document;
  return PdfDocument::load(document, path);
}

// A file that fails the load check gives a null image.
QImage SystemPrintPlugin::firstPdfPage(const QString& path, int dpi) const {
  QPdfDocument document;
  return PdfDocument::load(document, path) ? PdfDocument::render(document, 0, dpi) : QImage();
}
