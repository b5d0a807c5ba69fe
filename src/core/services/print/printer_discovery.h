#pragma once

#include "core/domain/print/printer_device_model.h"

#include <QObject>
#include <QTimer>

#include <chrono>

// One running search for printers: each printer found once, then finished. Deleting it cancels the
// search; nothing is emitted afterwards.
class PrinterDiscovery : public QObject {
  Q_OBJECT
public:
  explicit PrinterDiscovery(std::chrono::milliseconds duration);

Q_SIGNALS:
  void deviceFound(const PrinterDeviceModel& device);
  void finished();

private:
  QTimer end_;
};
