/*
 * Reports a tap when the left button is released inside the row, and accepts presses so they stop
 * there.
 */
#include "ui/kit/inputs/tap_row.h"

#include <QMouseEvent>

TapRow::TapRow(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
}

void TapRow::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void TapRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Q_EMIT tapped();
  }
}
