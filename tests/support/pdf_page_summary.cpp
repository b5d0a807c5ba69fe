/*
 * Turns a PDF into one line of text per page. The overload for bytes writes them to a temporary
 * file and hands its name to the overload for paths.
 */
#include "support/pdf_page_summary.h"

#include <QPdfDocument>
#include <QTemporaryFile>

QStringList pdfPageSummaries(const QString& path) {
  QPdfDocument document;
  document.load(path);
  QStringList pages;
  for (int page = 0; page < document.pageCount(); ++page) {
    // Whole millimetres: a queue writes the paper's size to its own precision.
    const QSizeF millimetres = document.pagePointSize(page) * 25.4 / 72.0;
    // Page sizes come in points, 72 to the inch: 297.6 x 419.5 points give 105 x 148 mm.
    pages.append(QStringLiteral("%1 x %2 mm: %3")
                     .arg(qRound(millimetres.width()))
                     .arg(qRound(millimetres.height()))
                     .arg(document.getAllText(page).text().simplified()));
  }
  return pages;
}

QStringList pdfPageSummaries(const QByteArray& pdf) {
  QTemporaryFile file;
  // The bytes are read back through the file's name, so they must have left the write buffer
  // first.
  if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
    return {};
  }
  return pdfPageSummaries(file.fileName());
}
