#pragma once

#include "support/test_context.h"

#include <QString>
#include <QWidget>

#include <memory>

class Navigator;
class NotificationHost;

// The process context of a test with a window whose navigator and notifications are attached as the
// shell's would be. Pages and furniture under test are pushed onto navigator().
class TestApp {
public:
  explicit TestApp(const QString& envText, const Clock* clock = nullptr, TimerDurations durations = {},
                   HttpClientSettings http = {});
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;

  AppContext& context() { return *context_; }
  QWidget& window() { return *window_; }
  Navigator& navigator() { return *navigator_; }
  NotificationHost& notifications() { return *notifications_; }

private:
  // The window goes before the context it shows.
  TestContext context_;
  std::unique_ptr<QWidget> window_;
  Navigator* navigator_;
  NotificationHost* notifications_;
};
