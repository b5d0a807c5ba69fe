#pragma once

#include "ui/theming/icon_font.h"
#include "ui/theming/panel_colors.h"
#include "ui/theming/screen_class.h"

#include <memory>
#include <optional>

// What the furniture draws with: the panel's colours, the window's screen class and the icon font.
// A page hands it down with applyLook() whenever the panel or the window size changes.
struct Look {
  PanelColors panel;
  std::optional<ScreenClass> screen;
  std::shared_ptr<const IconFont> icons = std::make_shared<IconFont>();

  bool operator==(const Look& other) const {
    return panel == other.panel && screen == other.screen && icons == other.icons;
  }

  bool isPhone() const { return screen == ScreenClass::phone; }
  bool isTerminal() const { return screen == ScreenClass::terminal; }
};
