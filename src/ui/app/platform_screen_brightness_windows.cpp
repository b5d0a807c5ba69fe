/*
 * Prefers the monitors' own brightness control and falls back to the dim overlay when find()
 * yields none.
 */
#include "ui/app/platform_screen_brightness.h"

#include "core/services/platform/monitor_brightness_windows.h"
#include "ui/chrome/dim_overlay.h"

std::unique_ptr<ScreenBrightness> makePlatformScreenBrightness() {
  if (std::unique_ptr<MonitorBrightness> monitors = MonitorBrightness::find()) {
    return monitors;
  }
  return std::make_unique<DimOverlay>();
}
