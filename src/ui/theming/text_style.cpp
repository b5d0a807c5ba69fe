/*
 * Turns a text style into a Qt font and a baseline distance, and picks the variant a screen class
 * gets.
 */
#include "ui/theming/text_style.h"

#include <cmath>

QFont TextStyle::font() const {
  QFont font(QStringLiteral("Inter"));
  // QFont accepts only pixel sizes above zero, while a default style has size 0.
  font.setPixelSize(std::max(pixelSize, 1));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

int TextStyle::lineSpacing() const {
  return static_cast<int>(std::lround(pixelSize * lineHeight));
}

TextStyle scale(const TextStyle& style) {
  TextStyle scaled = style;
  scaled.pixelSize = style.pixelSize * 2;
  return scaled;
}

TextStyle forScreen(const TextStyle& base, const TextStyle& phone, std::optional<ScreenClass> screen) {
  // An absent screen class equals neither value, so it ends at `base`.
  if (screen == ScreenClass::phone) {
    return phone;
  }
  return screen == ScreenClass::terminal ? scale(base) : base;
}
