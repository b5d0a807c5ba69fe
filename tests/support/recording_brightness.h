#pragma once

#include "core/services/platform/screen_brightness.h"

#include <QList>

// A screen that remembers every brightness it was given, in order.
class RecordingBrightness final : public ScreenBrightness {
public:
  void setBrightness(double level) override { levels.append(level); }
  QList<double> levels;
};
