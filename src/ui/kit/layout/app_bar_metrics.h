#pragma once

#include "ui/theming/screen_class.h"

#include <optional>

// The top bar's sizes for a screen class, which the overlays it opens are placed by as well.
struct AppBarMetrics {
  int contentHeight = 0; // H
  int gap = 0;           // G: between controls, and above and below the content
  int inset = 0;         // left and right of the content
  int flagDiameter = 0;
  int borderWidth = 0;

  static AppBarMetrics of(std::optional<ScreenClass> screen);

  int barHeight() const { return contentHeight + 2 * gap; }
  double logoHeight() const { return 0.8 * contentHeight; }
  // Where the language and region lists drop down: just below the bar's controls.
  int overlayTop() const { return contentHeight + gap * 3 / 2; }
};
