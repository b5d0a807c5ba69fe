/*
 * Paints a radio circle in one of two size sets, multiplied by a scale. The look, the large flag
 * and the scale decide the widget's fixed side through resize, while the selected flag only
 * changes what paintEvent draws. The dot and the ring use the same scale, so the proportions hold.
 */
#include "ui/kit/inputs/raw_radio.h"

#include "ui/theming/app_color_theme.h"

#include <QPainter>

#include <algorithm>

namespace {

struct RadioSize {
  ScreenClassChoice<int> circle;
  ScreenClassChoice<int> dot;
};

constexpr RadioSize kNormal{.circle = {.fallback = 26, .mobile = 20, .terminal = 52},
                            .dot = {.fallback = 10, .mobile = 8, .terminal = 20}};
constexpr RadioSize kLarge{.circle = {.fallback = 50, .mobile = 36, .terminal = 100},
                           .dot = {.fallback = 16, .mobile = 23, .terminal = 32}};
constexpr ScreenClassChoice<int> kRing{.fallback = 2, .mobile = 1, .terminal = 4};

} // namespace

RawRadio::RawRadio(const Look& look, QWidget* parent) : QWidget(parent), look_(look) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize();
}

void RawRadio::setLook(const Look& look) {
  look_ = look;
  resize();
  // Needed besides resize: a look with another accent may leave the size as it was.
  update();
}

void RawRadio::setSelected(bool selected) {
  if (selected != selected_) {
    selected_ = selected;
    update();
  }
}

void RawRadio::setLarge(bool large) {
  large_ = large;
  resize();
  update();
}

void RawRadio::setScale(double scale) {
  if (scale != scale_) {
    scale_ = scale;
    resize();
    update();
  }
}

void RawRadio::resize() {
  // The normal fallback circle at scale 0.5 is 26 * 0.5 = 13 wide. The lower bound of 1 keeps a
  // very small scale from rounding the side to 0.
  const int side = std::max(1, qRound((large_ ? kLarge : kNormal).circle.choose(look_.screen) * scale_));
  setFixedSize(side, side);
}

void RawRadio::paintEvent(QPaintEvent*) {
  const AppColorTheme theme;
  const RadioSize& size = large_ ? kLarge : kNormal;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF circle(rect());
  if (selected_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look_.panel.accent.value_or(theme.accent));
    painter.drawEllipse(circle);
    // The dot is not rounded as the side is: 10 * 0.5 gives 5, centred in the circle.
    const double dot = size.dot.choose(look_.screen) * scale_;
    painter.setBrush(theme.white);
    painter.drawEllipse(QRectF(circle.center() - QPointF(dot / 2, dot / 2), QSizeF(dot, dot)));
    return;
  }
  const double ring = kRing.choose(look_.screen) * scale_;
  painter.setPen(QPen(theme.inactive, ring));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
}
