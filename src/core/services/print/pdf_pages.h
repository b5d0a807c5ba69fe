#pragma once

#include <QImage>
#include <QString>

// Reading ticket PDFs for the printers, through the print module. Everything here runs on any thread.
namespace PdfPages {
// False for a file that is missing, is no PDF, or was cut off before its end marker.
bool isWhole(const QString& path);
// The first page at `dpi`, its own size, transparent where the page paints nothing; a null image when
// the file is no whole PDF.
QImage firstPage(const QString& path, int dpi);
} // namespace PdfPages
