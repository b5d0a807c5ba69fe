#pragma once

#include "ui/theming/screen_class.h"

#include <QFont>

#include <optional>

// A text style of the theme: Inter at a pixel size, a weight and a line height given as a multiple of
// the size. Sizes are logical pixels.
struct TextStyle {
  int pixelSize = 0;
  int weight = 400;
  double lineHeight = 1.0;

  bool operator==(const TextStyle&) const = default;

  QFont font() const;
  // The distance between two baselines, in logical pixels.
  int lineSpacing() const;
};

// The terminal-class variant of a style: twice the size.
TextStyle scale(const TextStyle& style);

// The style of a text by screen class: its own on phones, `base` elsewhere, doubled on the terminal.
TextStyle forScreen(const TextStyle& base, const TextStyle& phone, std::optional<ScreenClass> screen);
