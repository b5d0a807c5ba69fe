#pragma once

#include <QSizeF>

#include <optional>

// The four size classes the screens lay themselves out for, chosen from the window's logical width.
enum class ScreenClass { phone, tablet, fullHD, terminal };

// A window wider than high takes the landscape ranges; a width between two ranges (450.5, 980.5)
// has no class, and every chooser then takes its default.
std::optional<ScreenClass> screenClassFor(QSizeF windowSize);

// One value per screen class; a window without class gets the tablet value.
template <typename T> struct ResponsiveValue {
  T mobile;
  T tablet;
  T fullHD;
  T terminal;

  const T& resolve(std::optional<ScreenClass> screen) const {
    if (!screen) {
      return tablet;
    }
    switch (*screen) {
    case ScreenClass::phone:
      return mobile;
    case ScreenClass::tablet:
      return tablet;
    case ScreenClass::fullHD:
      return fullHD;
    case ScreenClass::terminal:
      return terminal;
    }
    return tablet;
  }
};

// The value of the class when one is given for it, else the default.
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
inline constexpr ResponsiveValue<int> kBarHeight{40, 64, 64, 128};
inline constexpr ResponsiveValue<int> kLargeButtonHeight{54, 92, 92, 184};
inline constexpr ResponsiveValue<int> kHugeButtonHeight{96, 160, 160, 320};
