#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/foundation/clock.h"

#include <QList>
#include <QString>

#include <optional>

// What the screen shows now and when that changes next: full brightness inside the working hours on
// an active day, the panel's reduced brightness outside them. No next switch when the panel has no
// hours (or none that differ).
struct BrightnessStep {
  double level = 1.0;
  std::optional<TimePoint> next;

  bool operator==(const BrightnessStep&) const = default;
};

// The weekdays (0 = Sunday ... 6 = Saturday) the comma-separated day numbers name: numbers are taken
// modulo 7, so 7 is Sunday as well; parts that are not numbers are ignored.
QList<int> activeWeekdays(const std::optional<QString>& days);

// The working hours are the panel's, on its zone's calendar. A window whose end is not after its
// start runs over midnight, and its early part belongs to the day it began on.
BrightnessStep brightnessStepAt(const std::optional<DisplayPanel>& panel, TimePoint now);
