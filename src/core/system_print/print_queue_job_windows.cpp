#include "core/system_print/print_queues.h"

#include "core/system_print/pdf_document.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

// The Windows spooler takes no PDF of its own: each page is rendered and painted onto the printer,
// on paper of the page's size, and the spooler's answer comes when the document ends.
namespace {

// The printer's best resolution up to 600 dpi, which keeps text and codes sharp and an A6 page a few
// megabytes.
int printResolution(const QString& printerName) {
  constexpr int kLimit = 600;
  constexpr int kFallback = 300;
  int best = 0;
  for (int dpi : QPrinterInfo::printerInfo(printerName).supportedResolutions()) {
    if (dpi <= kLimit) {
      best = std::max(best, dpi);
    }
  }
  return best > 0 ? best : kFallback;
}

void setPaperOf(QPrinter& printer, QSizeF points) {
  const bool landscape = points.width() > points.height();
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageSize(QPageSize(landscape ? points.transposed() : points, QPageSize::Point));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

} // namespace

bool PrintQueues::submit(const QString& path, const QString& printerName, const QString& title) {
  QPdfDocument document;
  if (!PdfDocument::load(document, path)) {
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(printerName);
  printer.setDocName(title);
  if (!printer.isValid()) {
    return false;
  }
  printer.setFullPage(true);
  printer.setResolution(printResolution(printerName));
  setPaperOf(printer, document.pagePointSize(0));
  QPainter painter;
  if (!painter.begin(&printer)) {
    return false;
  }
  for (int page = 0; page < document.pageCount(); ++page) {
    if (page > 0) {
      setPaperOf(printer, document.pagePointSize(page));
      printer.newPage();
    }
    const QImage image = PdfDocument::render(document, page, printer.resolution());
    if (image.isNull()) {
      // Half a ticket is no ticket: the job goes nowhere.
      printer.abort();
      painter.end();
      return false;
    }
    painter.drawImage(QRectF(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size()), image);
  }
  return painter.end();
}
