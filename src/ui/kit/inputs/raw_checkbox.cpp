/*
 * Paints a tick box whose size, corner radius and line width follow the screen class of its look.
 * setLook fixes the size, setChecked flips the state, and paintEvent draws one of two pictures
 * from them.
 */
#include "ui/kit/inputs/raw_checkbox.h"

#include "ui/theming/app_color_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QPainter>

namespace {
constexpr ScreenClassChoice<int> kSide{.fallback = 26, .mobile = 20, .terminal = 52};
constexpr ScreenClassChoice<int> kRadius{.fallback = 5, .mobile = 3, .terminal = 10};
constexpr ScreenClassChoice<int> kBorder{.fallback = 2, .mobile = 1, .terminal = 4};
constexpr ScreenClassChoice<int> kGlyph{.fallback = 20, .mobile = 16, .terminal = 40};
} // namespace

RawCheckbox::RawCheckbox(const Look& look, QWidget* parent) : QWidget(parent) {
  // Clicks pass through to the widget beneath, which has to call setChecked itself.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setLook(look);
}

void RawCheckbox::setLook(const Look& look) {
  look_ = look;
  const int side = kSide.choose(look_.screen);
  setFixedSize(side, side);
  update();
}

void RawCheckbox::setChecked(bool checked) {
  if (checked != checked_) {
    checked_ = checked;
    update();
  }
}

void RawCheckbox::paintEvent(QPaintEvent*) {
  const AppColorTheme theme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = kRadius.choose(look_.screen);
  if (checked_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look_.panel.accent.value_or(theme.accent));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // Without an icon font the ticked box is still filled, only without its mark.
    if (look_.icons) {
      look_.icons->paint(painter, QRectF(rect()), IconGlyph::check, kGlyph.choose(look_.screen), theme.white,
                         IconFont::Style::solid);
    }
    return;
  }
  // Half the line width is taken off each side, so a 2 wide outline runs 1 inside the edge and is
  // not clipped.
  const double border = kBorder.choose(look_.screen);
  painter.setPen(QPen(theme.inactive, border));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), radius,
                          radius);
}
