#pragma once

#include <chrono>

// Fixed waits of the terminal. Holders and pages take them as a value so tests can run them in
// milliseconds; the product always uses the defaults.
struct TimerDurations {
  std::chrono::milliseconds healthCheckInterval = std::chrono::seconds(60);
  std::chrono::milliseconds batteryReportInterval = std::chrono::hours(1);
  std::chrono::milliseconds inactivityTimeout = std::chrono::seconds(300);
  std::chrono::milliseconds notificationDuration = std::chrono::seconds(5);
  // A search runs once the visitor has stopped typing for this long.
  std::chrono::milliseconds optionSearchDebounce = std::chrono::milliseconds(300);
  // The off-schedule page looks this often whether its resource has opened.
  std::chrono::milliseconds offScheduleCheckInterval = std::chrono::seconds(60);
  // The checkout pages look this often whether the cart order has expired.
  std::chrono::milliseconds orderExpiryCheck = std::chrono::seconds(1);
  // A web page's first load that has not finished by then has failed: a host that never answers is
  // otherwise reported only after minutes.
  std::chrono::milliseconds webPageFirstLoad = std::chrono::seconds(30);
};
