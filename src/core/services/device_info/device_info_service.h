#pragma once

#include "core/domain/device/device_info.h"
#include "core/services/device_info/battery_reader.h"
#include "core/services/device_info/machine_description.h"

#include <QCoro/QCoroTask>

#include <memory>

// Describes the PC to the server: the machine read once at start, the battery read on every call.
class DeviceInfoService {
public:
  DeviceInfoService(MachineDescription machine, std::unique_ptr<BatteryReader> battery);

  // Reads this PC once; start-up does so first.
  static DeviceInfoService forThisMachine();

  // A PC without a readable battery reports 100.
  QCoro::Task<DeviceInfo> getDeviceInfo() const;

private:
  MachineDescription machine_;
  std::unique_ptr<BatteryReader> battery_;
};
