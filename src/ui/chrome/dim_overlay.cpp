/*
 * Turns a brightness level into the opacity of a black window laid over all screens of the virtual
 * desktop. setBrightness stores the dimming, and paintEvent fills the window with it.
 */
#include "ui/chrome/dim_overlay.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

DimOverlay::DimOverlay()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
}

void DimOverlay::setBrightness(double level) {
  dimming_ = 1.0 - std::clamp(level, 0.0, 1.0);
  if (dimming_ <= 0.0) {
    hide();
    return;
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(screen->virtualGeometry());
  }
  show();
  raise();
  update();
}

void DimOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Source mode writes the alpha as it is instead of blending it over earlier pixels; level 0.3
  // gives black at 0.7 opacity.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, static_cast<float>(dimming_)));
}
