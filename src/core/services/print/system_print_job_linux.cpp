#include "core/services/print/system_print_job.h"

#include <QDir>
#include <QTemporaryFile>

#include <cups/cups.h>

// Qt's CUPS engine drops the queue's answer, so a rejected job would look printed. The pages are
// written to a spool file here and handed to CUPS, whose job id says the queue took them.
struct SystemPrintJob::Spool {
  QTemporaryFile file{QDir::tempPath() + QStringLiteral("/kiosk-print-XXXXXX.pdf")};
  bool opened = false;
};

SystemPrintJob::SystemPrintJob(const QString& printerName, const QString& title)
    : printer_(QPrinter::HighResolution), printerName_(printerName), title_(title),
      spool_(std::make_unique<Spool>()) {
  spool_->opened = spool_->file.open();
  if (spool_->opened) {
    spool_->file.close();
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(spool_->file.fileName());
  }
}

SystemPrintJob::~SystemPrintJob() = default;

bool SystemPrintJob::isReady() const { return spool_->opened; }

bool SystemPrintJob::submit(QPainter& painter) {
  if (!painter.end()) {
    return false;
  }
  const QByteArray queue = printerName_.toLocal8Bit();
  const QByteArray path = QFile::encodeName(spool_->file.fileName());
  const QByteArray title = title_.toUtf8();
  return cupsPrintFile(queue.constData(), path.constData(), title.constData(), 0, nullptr) > 0;
}
