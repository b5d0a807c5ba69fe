/*
 * Reads an operator's panel settings into colours and derives from them the input fill and a
 * readable text colour for a given fill.
 */
#include "ui/theming/panel_colors.h"

#include "ui/theming/app_color_theme.h"
#include "ui/theming/color_from_string.h"

#include <cmath>

namespace {

// Undoes the sRGB encoding of a channel in 0–1, since luminance is a weighted sum of linear light.
double linear(double channel) {
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

PanelColors PanelColors::of(const std::optional<DisplayPanel>& panel) {
  if (!panel) {
    return {};
  }
  PanelColors colors;
  colors.accent = colorFromString(panel->accentColor);
  colors.inputBackground = colorFromString(panel->inputBackgroundColor);
  colors.primaryAction = colorFromString(panel->primaryActionColor);
  colors.secondaryText = colorFromString(panel->secondaryTextColor);
  colors.tertiaryText = colorFromString(panel->tertiaryTextColor);
  colors.inputOpacity = panel->inputOpacity.value_or(1.0);
  return colors;
}

bool isDark(const QColor& color) {
  const double luminance =
      0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
  // The limit lies near luminance 0.337: pure red (0.2126) is dark, pure green (0.7152) is light.
  return (luminance + 0.05) * (luminance + 0.05) <= 0.15;
}

QColor contrastOn(const QColor& fill) {
  const AppColorTheme theme;
  return isDark(fill) ? theme.white : theme.textPrimary;
}

QColor inputFill(const PanelColors& panel) {
  // The opacity replaces the colour's alpha, so one given in the panel's colour text has no effect
  // here.
  return applyOpacity(panel.inputBackground.value_or(AppColorTheme().surface), panel.inputOpacity);
}
