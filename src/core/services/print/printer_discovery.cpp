/*
 * Ends a search through a single-shot timer that emits finished() after the given duration.
 */
#include "core/services/print/printer_discovery.h"

PrinterDiscovery::PrinterDiscovery(std::chrono::milliseconds duration) {
  end_.setSingleShot(true);
  end_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&end_, &QTimer::timeout, this, &PrinterDiscovery::finished);
  end_.start(duration);
}
