#include "core/system_print/pdf_document.h"

#include <QFile>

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
  file.seek(std::max<qint64>(0, file.size() - 1024));
  return file.readAll().contains("%%EOF");
}

} // namespace

bool PdfDocument::load(QPdfDocument& document, const QString& path) {
  return endsLikePdf(path) && document.load(path) == QPdfDocument::Error::None && document.pageCount() > 0;
}

QImage PdfDocument::render(QPdfDocument& document, int page, int dpi) {
  const QSizeF points = document.pagePointSize(page);
  const QSize pixels(static_cast<int>(std::lround(points.width() * dpi / 72.0)),
                     static_cast<int>(std::lround(points.height() * dpi / 72.0)));
  return document.render(page, pixels);
}
