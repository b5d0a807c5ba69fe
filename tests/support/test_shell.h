#pragma once

#include "support/test_context.h"
#include "ui/shell/app_shell.h"

// The shell of the terminal on a test's process context, shown at a landscape tablet's size and not
// yet started.
class TestShell {
public:
  explicit TestShell(const QString& envText, const Clock* clock = nullptr, TimerDurations durations = {},
                     HttpClientSettings http = {});

  AppContext& context() { return *context_; }
  AppShell& shell() { return shell_; }

private:
  // The shell goes before the context it shows.
  TestContext context_;
  AppShell shell_;
};
