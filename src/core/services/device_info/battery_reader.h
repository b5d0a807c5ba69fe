#pragma once

#include <memory>
#include <optional>

// The charge of the PC's battery in percent; none when there is no battery or it cannot be read.
class BatteryReader {
public:
  virtual ~BatteryReader() = default;
  virtual std::optional<int> readLevel() const = 0;
};

// The reader of this platform (built per platform).
std::unique_ptr<BatteryReader> makePlatformBatteryReader();
