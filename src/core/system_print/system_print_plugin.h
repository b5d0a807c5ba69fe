/*
 * Makes the print functions loadable as a Qt plugin: the metadata and interface macros let a
 * loader cast the root object to SystemPrintModule, whose calls this class implements.
 */
#pragma once

#include "core/services/print/system_print_module.h"

#include <QObject>

// The root object of the print module.
class SystemPrintPlugin : public QObject, public SystemPrintModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID KIOSK_SYSTEM_PRINT_MODULE_IID)
  Q_INTERFACES(SystemPrintModule)
public:
  QList<SystemPrinter> listPrinters() const override;
  bool submitJob(const QString& path, const QString& printerName, const QString& title) const override;
  bool isWholePdf(const QString& path) const override;
  QImage firstPdfPage(const QString& path, int dpi) const override;
};
