#pragma once

#include "core/services/platform/screen_brightness.h"

#include <memory>

// The brightness of the monitors that take it over DDC/CI (the Windows monitor configuration API).
class MonitorBrightness final : public ScreenBrightness {
public:
  // None when no monitor of the PC takes a brightness.
  static std::unique_ptr<MonitorBrightness> find();

  void setBrightness(double level) override;
};
