/*
 * Picks the content's share of the window's width from the window's orientation first and the
 * screen class second.
 */
#include "ui/pages/start/start_content_width.h"

namespace {
constexpr ScreenClassChoice<double> kPortrait{.fallback = 0.85, .mobile = 0.9};
constexpr ScreenClassChoice<double> kLandscape{.fallback = 0.7, .mobile = 0.6, .terminal = 0.28};
} // namespace

// A square window counts as portrait. A landscape terminal 1920 wide gives 0.28, about 537 pixels
// of content.
double startContentWidthFactor(std::optional<ScreenClass> screen, QSize window) {
  return (window.width() > window.height() ? kLandscape : kPortrait).choose(screen);
}

double startContentWidthFactor(QSize window) {
  return startContentWidthFactor(screenClassFor(window), window);
}
