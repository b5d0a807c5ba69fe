#include "core/services/print/system_print_module.h"

#include "core/foundation/program_module.h"
#include "core/services/print/pdf_pages.h"
#include "core/services/print/system_print_job.h"

// Without the module there is no printer to print on and no ticket that can be read: every print
// fails as it does without a printer.
namespace {

const SystemPrintModule* module() {
  return programModule<SystemPrintModule>(QStringLiteral("kiosk_system_print"));
}

} // namespace

QList<SystemPrinter> listSystemPrinters() {
  const SystemPrintModule* print = module();
  return print ? print->listPrinters() : QList<SystemPrinter>();
}

bool submitPrintJob(const QString& path, const QString& printerName, const QString& title) {
  const SystemPrintModule* print = module();
  return print && print->submitJob(path, printerName, title);
}

bool PdfPages::isWhole(const QString& path) {
  const SystemPrintModule* print = module();
  return print && print->isWholePdf(path);
}

QImage PdfPages::firstPage(const QString& path, int dpi) {
  const SystemPrintModule* print = module();
  return print ? print->firstPdfPage(path, dpi) : QImage();
}
