#pragma once

#include <QSizeF>

#include <optional>

// The four size classes the screens lay themselves out for, chosen from the window's logical width.
enum class ScreenClass { phone, tablet, fullHD, terminal };

// A window wider than high takes the landscape ranges; a width between two ranges (450.5, 980.5)
// has no class, and every chooser then takes its default.
std::optional<ScreenClass> screenClassFor(QSizeF windowSize);

// A size (or any value) by screen class: the value of the class when one is given for it, else the
// fallback, which a window without class takes too. Each module keeps its sizes as a table of these
// at its top, written with designated initialisers: {.fallback = 64, .mobile = 40, .terminal = 128}.
template <typename T> struct ScreenClassChoice {
  T fallback;
  std::optional<T> mobile{};
  std::optional<T> tablet{};
  std::optional<T> fullHD{};
  std::optional<T> terminal{};

  T choose(std::optional<ScreenClass> screen) const {
    const std::optional<T>* given = nullptr;
    if (screen == ScreenClass::phone) {
      given = &mobile;
    } else if (screen == ScreenClass::tablet) {
      given = &tablet;
    } else if (screen == ScreenClass::fullHD) {
      given = &fullHD;
    } else if (screen == ScreenClass::terminal) {
      given = &terminal;
    }
    return given && *given ? **given : fallback;
  }
};

// The sizes the top bar, the medium buttons and the larger buttons share.
inline constexpr ScreenClassChoice<int> kBarHeight{.fallback = 64, .mobile = 40, .terminal = 128};
inline constexpr ScreenClassChoice<int> kLargeButtonHeight{.fallback = 92, .mobile = 54, .terminal = 184};
inline constexpr ScreenClassChoice<int> kHugeButtonHeight{.fallback = 160, .mobile = 96, .terminal = 320};
