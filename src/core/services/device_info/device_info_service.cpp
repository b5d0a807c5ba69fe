/*
 * Builds the server's device record from the machine description held since construction, with
 * empty texts turned into none, and a fresh battery reading. getDeviceInfo() awaits nothing, so
 * the reading is done within the call.
 */
#include "core/services/device_info/device_info_service.h"

namespace {
// A value the PC does not give is left out rather than sent as an empty text.
std::optional<QString> given(const QString& value) {
  return value.isEmpty() ? std::nullopt : std::optional(value);
}
} // namespace

DeviceInfoService::DeviceInfoService(MachineDescription machine, std::unique_ptr<BatteryReader> battery)
    : machine_(std::move(machine)), battery_(std::move(battery)) {}

DeviceInfoService DeviceInfoService::forThisMachine() {
  return DeviceInfoService(readMachineDescription(), makePlatformBatteryReader());
}

QCoro::Task<DeviceInfo> DeviceInfoService::getDeviceInfo() const {
  DeviceInfo info{given(machine_.deviceId),
                  given(machine_.userName),
                  given(machine_.productName),
                  given(machine_.computerName),
                  given(machine_.operatingSystem),
                  qint64{100},
                  std::nullopt};
  // Tests whether a level is present, not its value, so 0 percent still replaces the 100.
  if (const std::optional<int> level = battery_->readLevel()) {
    info.batteryLevel = *level;
  }
  co_return info;
}
