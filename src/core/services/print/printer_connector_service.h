#pragma once

#include "core/services/print/printer_discovery.h"

#include <chrono>
#include <memory>

// Finds receipt and label printers the operating system does not list. This platform has no
// Bluetooth or network printer search, so a discovery runs its time and ends empty.
class PrinterConnectorService {
public:
  // The time a search runs: the Bluetooth scan's 8 s after a start-up pause of 100 ms.
  static constexpr std::chrono::milliseconds kSearchTime{8100};

  explicit PrinterConnectorService(std::chrono::milliseconds searchTime = kSearchTime)
      : searchTime_(searchTime) {}
  virtual ~PrinterConnectorService() = default;

  virtual std::unique_ptr<PrinterDiscovery> startDiscovery() {
    return std::make_unique<PrinterDiscovery>(searchTime_);
  }

private:
  std::chrono::milliseconds searchTime_;
};
