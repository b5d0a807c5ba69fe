/*
 * Builds the shell on its own test context and sizes it before it is first shown.
 */
#include "support/test_shell.h"

TestShell::TestShell(const QString& envText, const Clock* clock, TimerDurations durations,
                     HttpClientSettings http)
    : context_(envText, clock, durations, std::move(http)), shell_(*context_) {
  shell_.resize(1300, 720);
  shell_.show();
}
