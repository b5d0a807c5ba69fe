#pragma once

#include "core/services/device_info/battery_reader.h"

#include <QString>

// Reads the first battery among the power supplies below a sysfs folder (normally
// /sys/class/power_supply): an entry whose "type" is "Battery", its "capacity".
class SysfsBatteryReader final : public BatteryReader {
public:
  explicit SysfsBatteryReader(QString powerSupplyRoot = QStringLiteral("/sys/class/power_supply"))
      : root_(std::move(powerSupplyRoot)) {}
  std::optional<int> readLevel() const override;

private:
  QString root_;
};
