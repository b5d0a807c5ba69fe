#pragma once

#include "core/domain/display_panel/display_panel.h"

#include <QColor>

#include <optional>

// The colours an operator gives the panel, each read once; a colour that is absent or does not parse
// is none, and each screen element picks its own fallback from the theme.
struct PanelColors {
  std::optional<QColor> accent;
  std::optional<QColor> inputBackground;
  std::optional<QColor> primaryAction;
  std::optional<QColor> secondaryText;
  std::optional<QColor> tertiaryText;
  double inputOpacity = 1.0;

  bool operator==(const PanelColors&) const = default;

  static PanelColors of(const std::optional<DisplayPanel>& panel);
};

// Dark when (L + 0.05)² ≤ 0.15 for the relative luminance L of its red, green and blue.
bool isDark(const QColor& color);
// White on a dark fill, the primary text colour on a light one.
QColor contrastOn(const QColor& fill);

// The fill of the inputs and the staff pages' circles and cards: the panel's input background, the
// theme's surface when it names none, at the panel's input opacity.
QColor inputFill(const PanelColors& panel);
