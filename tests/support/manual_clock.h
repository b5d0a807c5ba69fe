#pragma once

#include "core/foundation/clock.h"

#include <memory>

// A clock that stands still until a test moves it.
class ManualClock final : public Clock {
public:
  explicit ManualClock(TimePoint start = {}) : now_(start) {}
  TimePoint now() const override { return now_; }
  void set(TimePoint moment) { now_ = moment; }
  void advance(std::chrono::microseconds by) { now_ += by; }

private:
  TimePoint now_;
};

// A clock that stands still at the moment it was made.
std::unique_ptr<ManualClock> clockStoppedNow();
