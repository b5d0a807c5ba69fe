#pragma once

#include <chrono>

using TimePoint = std::chrono::sys_time<std::chrono::microseconds>;

// The source of "now" for everything that schedules or compares against the present, so tests can
// place the terminal at any moment (a clock change, a midnight) without waiting for it.
class Clock {
public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
public:
  TimePoint now() const override;
};
