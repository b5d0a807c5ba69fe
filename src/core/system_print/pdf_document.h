#pragma once

#include <QImage>
#include <QPdfDocument>
#include <QString>

// Reading ticket PDFs for the printers. Everything here runs on any thread.
namespace PdfDocument {
// False for a file that is missing, is no PDF, or was cut off before its end marker.
bool load(QPdfDocument& document, const QString& path);
// The page at `dpi`, its own size; transparent where the page paints nothing.
QImage render(QPdfDocument& document, int page, int dpi);
} // namespace PdfDocument
