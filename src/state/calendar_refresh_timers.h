#pragma once

#include "core/foundation/clock.h"
#include "core/foundation/refresh_timers.h"

#include <memory>

// The terminal's refreshes: each timer is armed from the clock for its next mark on the calendar of
// the device's zone, and once it fires, for the mark after it.
class CalendarRefreshTimers final : public RefreshTimers {
public:
  explicit CalendarRefreshTimers(std::shared_ptr<const Clock> clock) : clock_(std::move(clock)) {}

  std::unique_ptr<RefreshTimer> start(RefreshMark mark) override;

private:
  std::shared_ptr<const Clock> clock_;
};
