/*
 * Reads a scroll bar's maximum and value, and gives 0 when there is no bar.
 */
#include "ui/widgets/scroll_controller_ext.h"

#include <QScrollBar>

namespace ScrollControllerExt {
double safeMaxOffset(const QScrollBar* bar) {
  return bar == nullptr ? 0.0 : bar->maximum();
}

double safeOffset(const QScrollBar* bar) {
  return bar == nullptr ? 0.0 : bar->value();
}
} // namespace ScrollControllerExt
