#pragma once

#include "core/services/platform/screen_brightness.h"

#include <QWidget>

// Dims the screen in software where the display's own brightness cannot be set: a black, click-through
// window above everything, as opaque as the screen is to be darker. At full brightness it is hidden.
class DimOverlay final : public QWidget, public ScreenBrightness {
  Q_OBJECT
public:
  DimOverlay();

  void setBrightness(double level) override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // 0 (none) to 1 (black).
  double dimming_ = 0.0;
};
