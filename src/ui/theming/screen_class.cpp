/*
 * Sorts a window into a size class by looking its width up in one of two tables, picked by
 * orientation.
 */
#include "ui/theming/screen_class.h"

#include <array>
#include <limits>

namespace {

struct WidthRange {
  ScreenClass screen;
  double from;
  double to;
};

constexpr double kOpen = std::numeric_limits<double>::infinity();

// Both ends of a range count and the first match wins, so the order matters: a width of 1080 is
// fullHD, 1080.5 is terminal.
constexpr std::array<WidthRange, 4> kPortrait{{{ScreenClass::phone, 0, 450},
                                               {ScreenClass::tablet, 451, 800},
                                               {ScreenClass::fullHD, 801, 1080},
                                               {ScreenClass::terminal, 1080, kOpen}}};
constexpr std::array<WidthRange, 4> kLandscape{{{ScreenClass::phone, 0, 980},
                                                {ScreenClass::tablet, 981, 1224},
                                                {ScreenClass::fullHD, 1225, 1920},
                                                {ScreenClass::terminal, 1921, kOpen}}};

} // namespace

std::optional<ScreenClass> screenClassFor(QSizeF windowSize) {
  // A square window counts as portrait.
  const auto& ranges = windowSize.width() > windowSize.height() ? kLandscape : kPortrait;
  for (const WidthRange& range : ranges) {
    if (windowSize.width() >= range.from && windowSize.width() <= range.to) {
      return range.screen;
    }
  }
  // A negative width, as in a default QSizeF, also ends here without a class.
  return std::nullopt;
}
