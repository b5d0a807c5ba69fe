#pragma once

#include <memory>

// Keeps the display on while the terminal runs: no screen saver, no power-saving blank. Acquiring
// twice holds it once; a platform that offers no such lock leaves the display to its settings.
class WakeLock {
public:
  virtual ~WakeLock() = default;
  virtual void acquire() = 0;
  virtual void release() = 0;
};

// The lock of this platform (built per platform).
std::unique_ptr<WakeLock> makePlatformWakeLock();
