#include "ui/kit/layout/app_bar_metrics.h"

AppBarMetrics AppBarMetrics::of(std::optional<ScreenClass> screen) {
  constexpr ResponsiveValue<int> gap{16, 28, 28, 40};
  constexpr ResponsiveValue<int> inset{20, 40, 40, 80};
  constexpr ResponsiveValue<int> flag{20, 20, 20, 40};
  constexpr ResponsiveValue<int> border{1, 1, 1, 2};
  return {kBarHeight.resolve(screen), gap.resolve(screen), inset.resolve(screen), flag.resolve(screen),
          border.resolve(screen)};
}
