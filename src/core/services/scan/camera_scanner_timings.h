#pragma once

#include <chrono>

// The camera scanner's pace: how often it looks at the newest picture, and how long a code equal to
// the last one it handled is left alone (it is still in front of the camera).
struct CameraScannerTimings {
  std::chrono::milliseconds capturePeriod = std::chrono::milliseconds(200);
  std::chrono::milliseconds repeatHold = std::chrono::seconds(10);
};
