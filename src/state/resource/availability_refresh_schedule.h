#pragma once

#include "core/foundation/clock.h"

#include <QTimeZone>

#include <chrono>

// When the availability refresh armed at `armedAt` fires: the next mark of `interval` on the local
// wall clock of `zone` (for the product's hour: the next full hour, whatever the clock changes in
// between), plus the part of `armedAt` below a second (below the interval, for one shorter than a
// second). Always later than `armedAt`. The interval divides a day.
TimePoint nextAvailabilityRefresh(TimePoint armedAt, std::chrono::microseconds interval,
                                  const QTimeZone& zone);
