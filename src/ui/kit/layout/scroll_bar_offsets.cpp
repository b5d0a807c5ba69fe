#include "ui/kit/layout/scroll_bar_offsets.h"

#include <QScrollBar>

double safeMaxOffset(const QScrollBar* bar) {
  return bar == nullptr ? 0.0 : bar->maximum();
}

double safeOffset(const QScrollBar* bar) {
  return bar == nullptr ? 0.0 : bar->value();
}
