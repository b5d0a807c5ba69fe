#pragma once

#include "core/domain/time/date_time.h"

#include <chrono>

class Clock;
class FakePlatform;

// Lets the platform's order expire the given time after the clock's moment, and gives that moment.
DateTime expireOrderAfter(FakePlatform& platform, const Clock& clock, std::chrono::seconds after);
