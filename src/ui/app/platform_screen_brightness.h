#pragma once

#include "core/services/platform/screen_brightness.h"

#include <memory>

// The display's own brightness when this PC lets the terminal set it, else a software dim overlay.
std::unique_ptr<ScreenBrightness> makePlatformScreenBrightness();
