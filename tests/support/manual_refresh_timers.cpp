#include "support/manual_refresh_timers.h"

std::unique_ptr<RefreshTimer> ManualRefreshTimers::start(RefreshMark mark) {
  timers_.removeIf([](const auto& timer) { return timer.second.isNull(); });
  auto timer = std::make_unique<RefreshTimer>();
  timers_.append({mark, timer.get()});
  return timer;
}

void ManualRefreshTimers::fire(RefreshMark mark) {
  // A refresh may start or stop timers of its own.
  const auto timers = timers_;
  for (const auto& [timerMark, timer] : timers) {
    if (timerMark == mark && timer) {
      Q_EMIT timer->due();
    }
  }
}
