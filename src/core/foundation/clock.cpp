/*
 * Reads the system's wall clock, cut to the microseconds TimePoint holds.
 */
#include "core/foundation/clock.h"

TimePoint SystemClock::now() const {
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}
