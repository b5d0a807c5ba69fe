/*
 * Wraps a column in a frameless scroll area that scrolls only vertically and paints no background
 * of its own.
 */
#include "ui/kit/layout/column_scroll_area.h"

#include <QScrollArea>
#include <QScroller>

QScrollArea* columnScrollArea(QWidget* column) {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(column);
  // Has to follow setWidget(), which itself turns the column's background fill on.
  for (QWidget* see : {static_cast<QWidget*>(scroll), scroll->viewport(), column}) {
    see->setAutoFillBackground(false);
  }
  QScroller::grabGesture(scroll->viewport(), QScroller::TouchGesture);
  return scroll;
}
