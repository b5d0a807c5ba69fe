#pragma once

#include "support/manual_refresh_timers.h"
#include "ui/app/app_context.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The process context as main() builds it, from the given ".env" text, on this machine's secure
// storage, with a crash spool folder of its own and on the system clock unless the test hands in one
// it moves; its refreshes never come, so no mark of the wall clock reloads what a test looks at.
// Tests that sit out the terminal's waits or the web client's retry pauses hand in shorter ones.
class TestContext {
public:
  explicit TestContext(const QString& envText, const Clock* clock = nullptr, TimerDurations durations = {},
                       HttpClientSettings http = {});
  TestContext(const TestContext&) = delete;
  TestContext& operator=(const TestContext&) = delete;
  // Waits for the holders' operations still under way to end, so the next test starts clean.
  ~TestContext();

  AppContext& operator*() const { return *context_; }
  AppContext* operator->() const { return context_.get(); }

private:
  QTemporaryDir spool_;
  SystemClock systemClock_;
  ManualRefreshTimers refreshes_;
  std::unique_ptr<AppContext> context_;
};
