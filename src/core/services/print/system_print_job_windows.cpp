#include "core/services/print/system_print_job.h"

// The Windows engine spools as it paints and reports the spooler's answer when the document ends.
struct SystemPrintJob::Spool {};

SystemPrintJob::SystemPrintJob(const QString& printerName, const QString& title)
    : printer_(QPrinter::HighResolution), printerName_(printerName), title_(title) {
  printer_.setPrinterName(printerName_);
  printer_.setDocName(title_);
}

SystemPrintJob::~SystemPrintJob() = default;

bool SystemPrintJob::isReady() const { return printer_.isValid(); }

bool SystemPrintJob::submit(QPainter& painter) { return painter.end(); }
