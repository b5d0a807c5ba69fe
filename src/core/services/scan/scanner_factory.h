#pragma once

#include "core/domain/display_panel/scanner_type.h"
#include "core/foundation/clock.h"
#include "core/services/scan/barcode_scanner_service.h"
#include "core/services/scan/camera_arbiter.h"
#include "core/services/scan/camera_scanner_timings.h"
#include "core/services/scan/frame_source.h"

#include <functional>
#include <memory>

// Makes the scanner a panel names, one per start of reading. There is one for the process: its camera
// scanners share its arbiter, so one of them holds the camera at a time and a code one of them
// handled is left alone by the next for the repeat hold.
class ScannerFactory {
public:
  using FrameSources = std::function<std::unique_ptr<FrameSource>()>;

  // frameSources: where camera scanners take their pictures from, the system's camera in the product.
  ScannerFactory(const Clock& clock, FrameSources frameSources, CameraScannerTimings timings);

  // None for ScannerType::none.
  std::unique_ptr<BarcodeScannerService> make(ScannerType type);
  // For a process without the system's camera: the tests and the gallery.
  void setFrameSources(FrameSources frameSources) { frameSources_ = std::move(frameSources); }

  CameraArbiter& arbiter() { return arbiter_; }

private:
  const Clock& clock_;
  FrameSources frameSources_;
  CameraScannerTimings timings_;
  CameraArbiter arbiter_;
};
