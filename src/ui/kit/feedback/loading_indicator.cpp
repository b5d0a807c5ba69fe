/*
 * Chooses the ring's size and colour from the look and hands them to the base class, which does
 * the drawing. Both entry points end in setLook, so a fitted size survives a change of look.
 */
#include "ui/kit/feedback/loading_indicator.h"

#include "ui/theming/app_color_theme.h"

namespace {
constexpr ScreenClassChoice<int> kDiameter{.fallback = 97, .mobile = 68, .terminal = 184};
constexpr ScreenClassChoice<int> kRingWidth{.fallback = 10, .mobile = 8, .terminal = 20};
} // namespace

LoadingIndicator::LoadingIndicator(const Look& look, QWidget* parent)
    : GradientSpinner(1.5, parent), look_(look) {
  setLook(look);
}

void LoadingIndicator::setLook(const Look& look) {
  look_ = look;
  const int diameter = kDiameter.choose(look.screen);
  // Thins the ring in proportion: a side of 34 against a diameter of 68 halves a width of 8 to 4.
  // A side of 0 means no fitting.
  const double scale = fitSide_ > 0 ? static_cast<double>(fitSide_) / diameter : 1.0;
  setRing(fitSide_ > 0 ? fitSide_ : diameter, kRingWidth.choose(look.screen) * scale,
          look.panel.accent.value_or(AppColorTheme().accent));
}

void LoadingIndicator::fitInto(int side) {
  fitSide_ = side;
  setLook(look_);
}
