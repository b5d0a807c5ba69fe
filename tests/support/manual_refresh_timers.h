#pragma once

#include "core/foundation/refresh_timers.h"

#include <QList>
#include <QPointer>

#include <utility>

// Refreshes that come only when the test fires them: no mark of the wall clock falls within a test.
class ManualRefreshTimers final : public RefreshTimers {
public:
  std::unique_ptr<RefreshTimer> start(RefreshMark mark) override;
  // Every timer of `mark` that is still there is due now.
  void fire(RefreshMark mark);

private:
  QList<std::pair<RefreshMark, QPointer<RefreshTimer>>> timers_;
};
