#include "core/services/platform/wake_lock.h"

#include <windows.h>

namespace {

// The thread's execution state keeps the display and the system on while it is set.
class ExecutionStateWakeLock final : public WakeLock {
public:
  ~ExecutionStateWakeLock() override { release(); }

  void acquire() override {
    SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
  }
  void release() override { SetThreadExecutionState(ES_CONTINUOUS); }
};

} // namespace

std::unique_ptr<WakeLock> makePlatformWakeLock() {
  return std::make_unique<ExecutionStateWakeLock>();
}
