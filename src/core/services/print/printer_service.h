#pragma once

#include "core/domain/print/brother_saved_info.h"
#include "core/domain/print/printer_device_model.h"
#include "core/domain/print/printer_kinds.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// One way of reaching a printer. The printer holder keeps exactly one current service and switches
// only to a discovered printer that matches the stored choice.
class PrinterService {
public:
  virtual ~PrinterService() = default;

  virtual QCoro::Task<bool> connect(PrinterDeviceModel device) = 0;
  virtual QCoro::Task<> disconnect() = 0;
  // True when the PDF at `path` was printed. The caller owns the file and deletes it afterwards.
  virtual QCoro::Task<bool> printFile(QString path) = 0;

  // What the stored printer choice keeps of this service to reconnect after a restart.
  virtual std::optional<PrinterPaperType> paperType() const { return std::nullopt; }
  virtual std::optional<BrotherSavedInfo> brotherInfo() const { return std::nullopt; }
};
