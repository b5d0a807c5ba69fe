#pragma once

// The brightness of the terminal's screen, from 0 (dark) to 1 (full). Implementations clamp what
// they are given and never fail loudly: a screen that cannot be dimmed stays as it is.
class ScreenBrightness {
public:
  virtual ~ScreenBrightness() = default;
  virtual void setBrightness(double level) = 0;
};
