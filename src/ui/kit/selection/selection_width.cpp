/*
 * Picks the share of the width a selection list takes, from one table for landscape and one for
 * portrait, then by screen class.
 */
#include "ui/kit/selection/selection_width.h"

#include <QWidget>

namespace {
constexpr ScreenClassChoice<double> kLandscape{.fallback = 0.5, .mobile = 0.6, .terminal = 0.28};
constexpr ScreenClassChoice<double> kPortrait{.fallback = 0.85, .mobile = 0.9, .terminal = 0.85};
} // namespace

double selectionWidthFactor(std::optional<ScreenClass> screen, bool landscape) {
  return (landscape ? kLandscape : kPortrait).choose(screen);
}

double selectionWidthFactor(std::optional<ScreenClass> screen, const QWidget* widget) {
  const QWidget* window = widget->window();
  // A square window is not wider than high, so it counts as portrait.
  return selectionWidthFactor(screen, window->width() > window->height());
}
