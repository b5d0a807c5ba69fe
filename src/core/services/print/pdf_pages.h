#pragma once

#include <QImage>
#include <QPdfDocument>
#include <QString>

// Reading ticket PDFs for the printers. Everything here runs on any thread.
namespace PdfPages {
// False for a file that is missing, is no PDF, or was cut off before its end marker.
bool load(QPdfDocument& document, const QString& path);
// The page at `dpi`, its own size; transparent where the page paints nothing.
QImage render(QPdfDocument& document, int page, int dpi);
// The resolution pages are rendered at for the named printer: its best up to 600 dpi, which keeps
// text and codes sharp and an A6 page a few megabytes.
int printResolution(const QString& printerName);
// Every page of the PDF on the named system printer, each on paper of the page's own size at the
// printer's resolution. True when the queue accepted the job.
bool print(const QString& path, const QString& printerName);
} // namespace PdfPages
