#pragma once

#include "ui/theming/screen_class.h"

#include <optional>

class QWidget;

// The share of the window's width that a selection list, and the title of the bar above it, take:
// by screen class and by whether the window is wider than high.
double selectionWidthFactor(std::optional<ScreenClass> screen, bool landscape);
// The same for the window the widget is in.
double selectionWidthFactor(std::optional<ScreenClass> screen, const QWidget* widget);
