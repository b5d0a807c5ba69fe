#pragma once

#include "core/domain/display_panel/display_panel.h"

#include <QString>

#include <optional>

// The panel's settings code, none without a panel, without device information, or when the stored
// code is empty or blank: such a code cannot be typed, so the page offers to create one instead of
// locking staff out.
std::optional<QString> settingsCodeOf(const std::optional<DisplayPanel>& panel);
