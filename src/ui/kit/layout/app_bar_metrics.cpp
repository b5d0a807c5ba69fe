/*
 * Resolves the bar's sizes for one screen class; the values are assigned by position, so they must
 * follow the order of the struct's fields.
 */
#include "ui/kit/layout/app_bar_metrics.h"

namespace {
constexpr ScreenClassChoice<int> kGap{.fallback = 28, .mobile = 16, .terminal = 40};
constexpr ScreenClassChoice<int> kInset{.fallback = 40, .mobile = 20, .terminal = 80};
constexpr ScreenClassChoice<int> kFlag{.fallback = 20, .terminal = 40};
constexpr ScreenClassChoice<int> kBorder{.fallback = 1, .terminal = 2};
} // namespace

AppBarMetrics AppBarMetrics::of(std::optional<ScreenClass> screen) {
  return {kBarHeight.choose(screen), kGap.choose(screen), kInset.choose(screen), kFlag.choose(screen),
          kBorder.choose(screen)};
}
