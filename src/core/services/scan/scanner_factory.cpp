/*
 * Builds a new scanner for the requested type and hands its ownership to the caller. Each camera
 * scanner gets a fresh frame source, but all of them are given the factory's own arbiter.
 */
#include "core/services/scan/scanner_factory.h"

#include "core/services/scan/camera_scanner_service.h"
#include "core/services/scan/hid_input_service.h"

#include <QCoreApplication>

ScannerFactory::ScannerFactory(const Clock& clock, FrameSources frameSources, CameraScannerTimings timings)
    : clock_(clock), frameSources_(std::move(frameSources)), timings_(timings) {}

std::unique_ptr<BarcodeScannerService> ScannerFactory::make(ScannerType type) {
  switch (type) {
  case ScannerType::camera:
    return std::make_unique<CameraScannerService>(frameSources_(), arbiter_, clock_, timings_);
  case ScannerType::hid:
    // The application object is dereferenced here, so it must exist before this scanner is made.
    return std::make_unique<HidInputService>(*QCoreApplication::instance());
  case ScannerType::none:
    break;
  }
  return nullptr;
}
