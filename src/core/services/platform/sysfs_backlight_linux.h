#pragma once

#include "core/services/platform/screen_brightness.h"

#include <QString>

#include <memory>

// A backlight of the kernel's backlight class (normally below /sys/class/backlight): writes the level
// as a share of the device's max_brightness into its brightness file.
class SysfsBacklight final : public ScreenBrightness {
public:
  // The first device (by name) whose brightness can be written and that names a maximum; none when
  // the PC has no such backlight, which is usual for desktop monitors.
  static std::unique_ptr<SysfsBacklight> find(const QString& root = QStringLiteral("/sys/class/backlight"));

  SysfsBacklight(QString deviceFolder, int maxBrightness);
  void setBrightness(double level) override;

private:
  QString brightnessFile_;
  int maxBrightness_;
  bool failureLogged_ = false;
};
