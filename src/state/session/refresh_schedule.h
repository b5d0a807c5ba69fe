#pragma once

#include "core/foundation/clock.h"

#include <QTimeZone>

#include <chrono>

// When the session's refreshes fire, on the calendar of the device's zone. Each function gives the
// next moment strictly after `after`, so a timer re-armed at the moment it fired moves on to the next
// mark instead of firing again; arm the first timer from one microsecond before now so that an exact
// mark still fires at once.

// The next wall-clock time whose minute is divisible by 5, with zero seconds and fraction.
TimePoint nextFiveMinuteMark(TimePoint after, const QTimeZone& zone);

// One second after the coming local midnight, plus the sub-second part of `after`. Counted in calendar
// days, so a 23- or 25-hour day lands on the next day's 00:00:01 all the same.
TimePoint nextDailyRefresh(TimePoint after, const QTimeZone& zone);

// What a one-shot timer is armed with to fire at `target`: rounded up to whole milliseconds so it never
// fires before it, and at least 1 ms.
std::chrono::milliseconds timerDelay(TimePoint target, TimePoint now);
