#pragma once

#include "core/services/print/system_printer.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// The system's printers as they were last listed. Asking the print service takes a while (CUPS:
// about 15 ms), so the listing runs on a worker thread and its answer is kept for whoever needs the
// printers next. Owned by std::shared_ptr.
class SystemPrinterDirectory : public std::enable_shared_from_this<SystemPrinterDirectory> {
public:
  // None until a listing has answered.
  const std::optional<QList<SystemPrinter>>& lastListing() const { return lastListing_; }

  // Lists the printers again; the answer of the newest listing is the one kept.
  QCoro::Task<QList<SystemPrinter>> refresh();

private:
  std::optional<QList<SystemPrinter>> lastListing_;
  quint64 started_ = 0;
  quint64 kept_ = 0;
};
