#pragma once

#include "ui/theming/screen_class.h"

#include <QSize>

#include <optional>

// The share of the window's width that the start and entry pages give their content: narrow on a
// landscape terminal, almost the whole width in portrait.
double startContentWidthFactor(std::optional<ScreenClass> screen, QSize window);
// The same for the window itself, as it stands now.
double startContentWidthFactor(QSize window);
