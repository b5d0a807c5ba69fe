/*
 * Prefers the backlight that sysfs offers and falls back to the dim overlay when find() yields
 * none.
 */
#include "ui/app/platform_screen_brightness.h"

#include "core/services/platform/sysfs_backlight_linux.h"
#include "ui/chrome/dim_overlay.h"

std::unique_ptr<ScreenBrightness> makePlatformScreenBrightness() {
  if (std::unique_ptr<SysfsBacklight> backlight = SysfsBacklight::find()) {
    return backlight;
  }
  return std::make_unique<DimOverlay>();
}
