/*
 * Asks Windows for the power status on each call and turns its "no battery" and "unknown" markers
 * into no value.
 */
#include "core/services/device_info/battery_reader.h"

#include <windows.h>

namespace {

class WindowsBatteryReader final : public BatteryReader {
public:
  std::optional<int> readLevel() const override {
    SYSTEM_POWER_STATUS status;
    if (!GetSystemPowerStatus(&status)) {
      return std::nullopt;
    }
    constexpr BYTE noSystemBattery = 128;
    constexpr BYTE unknownPercent = 255;
    // The battery flag is a set of bits, hence the mask; the percentage is compared whole.
    if ((status.BatteryFlag & noSystemBattery) != 0 || status.BatteryLifePercent == unknownPercent) {
      return std::nullopt;
    }
    return static_cast<int>(status.BatteryLifePercent);
  }
};

} // namespace

std::unique_ptr<BatteryReader> makePlatformBatteryReader() {
  return std::make_unique<WindowsBatteryReader>();
}
