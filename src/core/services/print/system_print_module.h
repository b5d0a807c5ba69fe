#pragma once

#include "core/services/print/system_printer.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QtPlugin>

// What the print module gives: the system's print service and the reading of ticket PDFs. The print
// service's client libraries and the PDF engine load with the module, at the first printer look-up,
// after the first page is on the screen. Every call may run on any thread.
class SystemPrintModule {
public:
  virtual ~SystemPrintModule() = default;
  virtual QList<SystemPrinter> listPrinters() const = 0;
  virtual bool submitJob(const QString& path, const QString& printerName, const QString& title) const = 0;
  virtual bool isWholePdf(const QString& path) const = 0;
  // A null image when the file is no whole PDF.
  virtual QImage firstPdfPage(const QString& path, int dpi) const = 0;
};

#define KIOSK_SYSTEM_PRINT_MODULE_IID "kiosk.SystemPrintModule/1"
Q_DECLARE_INTERFACE(SystemPrintModule, KIOSK_SYSTEM_PRINT_MODULE_IID)
