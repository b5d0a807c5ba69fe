/*
 * Reads a scroll bar's maximum and value as doubles, taking a null bar as 0.
 */
#include "ui/kit/layout/scroll_bar_offsets.h"

#include <QScrollBar>

double maximumOffset(const QScrollBar* bar) {
  return bar == nullptr ? 0.0 : bar->maximum();
}

double currentOffset(const QScrollBar* bar) {
  return bar == nullptr ? 0.0 : bar->value();
}
