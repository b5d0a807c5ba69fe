#pragma once

#include "ui/app/app_context.h"

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class Navigator;
class NotificationHost;

// The process context as main() builds it, from the given ".env" text, on this machine's secure
// storage and on the system clock unless the test hands in one it moves, with a window whose
// navigator and notifications are attached as the shell's would be. Pages and furniture under test
// are pushed onto navigator(). Tests that sit out the terminal's waits or the web client's retry
// pauses hand in shorter ones.
class TestApp {
public:
  explicit TestApp(const QString& envText, const Clock* clock = nullptr, TimerDurations durations = {},
                   HttpClientSettings http = {});
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;
  // Waits for the holders' operations still under way to end, so the next test starts clean.
  ~TestApp();

  AppContext& context() { return *context_; }
  QWidget& window() { return *window_; }
  Navigator& navigator() { return *navigator_; }
  NotificationHost& notifications() { return *notifications_; }

private:
  QTemporaryDir spool_;
  SystemClock systemClock_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<QWidget> window_;
  Navigator* navigator_;
  NotificationHost* notifications_;
};
