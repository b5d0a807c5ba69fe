#pragma once

#include "core/foundation/refresh_timer.h"

#include <memory>

// The moments of the device's calendar at which holders refresh what they show by themselves.
enum class RefreshMark {
  // Every wall-clock minute divisible by 5.
  fiveMinutes,
  // One second after each local midnight.
  daily,
  // Every full hour.
  fullHour,
};

// Where the periodic refreshes come from, handed in with the process services: the terminal arms
// timers on the device's calendar, a test fires them when it chooses.
class RefreshTimers {
public:
  virtual ~RefreshTimers() = default;
  // A timer that is due at every `mark` from now on.
  virtual std::unique_ptr<RefreshTimer> start(RefreshMark mark) = 0;
};
