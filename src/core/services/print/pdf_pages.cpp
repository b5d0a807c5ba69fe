/*
 * Checks a PDF, renders its pages to images and prints them through a system print job. print()
 * loads the document, prepares the printer for the first page before painting starts, and then
 * draws page by page. A page that fails to render aborts the whole job.
 */
#include "core/services/print/pdf_pages.h"

#include "core/services/print/system_print_job.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace {

// PDFium repairs a cut-off file and would print what is left of the ticket; a whole PDF ends with
// its end marker within the last kilobyte.
bool endsLikePdf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() < 8) {
    return false;
  }
  if (file.read(5) != "%PDF-") {
    return false;
  }
  // A file shorter than 1024 bytes is searched from its start, as the offset must not be negative.
  file.seek(std::max<qint64>(0, file.size() - 1024));
  return file.readAll().contains("%%EOF");
}

void setPaperOf(QPrinter& printer, QSizeF points) {
  const bool landscape = points.width() > points.height();
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The size is given upright and the orientation turns it: a page of 400 x 200 points becomes 200
  // x 400 in landscape.
  printer.setPageSize(QPageSize(landscape ? points.transposed() : points, QPageSize::Point));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

} // namespace

int PdfPages::printResolution(const QString& printerName) {
  constexpr int kLimit = 600;
  constexpr int kFallback = 300;
  int best = 0;
  // Takes the highest resolution within the limit: 203, 300 and 1200 give 300. A printer that
  // lists none, or only higher ones, gets the fallback.
  for (int dpi : QPrinterInfo::printerInfo(printerName).supportedResolutions()) {
    if (dpi <= kLimit) {
      best = std::max(best, dpi);
    }
  }
  return best > 0 ? best : kFallback;
}

bool PdfPages::load(QPdfDocument& document, const QString& path) {
  // The marker check comes first, so PDFium never gets to repair a cut-off file.
  return endsLikePdf(path) && document.load(path) == QPdfDocument::Error::None && document.pageCount() > 0;
}

QImage PdfPages::render(QPdfDocument& document, int page, int dpi) {
  const QSizeF points = document.pagePointSize(page);
  // A point is 1/72 inch: 595 points at 300 dpi become 2479 pixels.
  const QSize pixels(static_cast<int>(std::lround(points.width() * dpi / 72.0)),
                     static_cast<int>(std::lround(points.height() * dpi / 72.0)));
  return document.render(page, pixels);
}

bool PdfPages::print(const QString& path, const QString& printerName) {
  QPdfDocument document;
  if (!load(document, path)) {
    return false;
  }
  SystemPrintJob job(printerName, QFileInfo(path).completeBaseName());
  if (!job.isReady()) {
    return false;
  }
  QPrinter& printer = job.printer();
  printer.setFullPage(true);
  printer.setResolution(printResolution(printerName));
  setPaperOf(printer, document.pagePointSize(0));
  QPainter painter;
  if (!painter.begin(&printer)) {
    return false;
  }
  for (int page = 0; page < document.pageCount(); ++page) {
    if (page > 0) {
      // The paper must be set before newPage() to apply to the page it begins; the first page got
      // its own before the painter began.
      setPaperOf(printer, document.pagePointSize(page));
      printer.newPage();
    }
    // Uses the resolution the printer reports, which may differ from the one requested.
    const QImage image = render(document, page, printer.resolution());
    if (image.isNull()) {
      // Half a ticket is no ticket: the job goes nowhere.
      printer.abort();
      painter.end();
      return false;
    }
    // Stretched over the whole sheet, so small rounding differences between image and paper leave
    // no edge.
    painter.drawImage(QRectF(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size()), image);
  }
  return job.submit(painter);
}
