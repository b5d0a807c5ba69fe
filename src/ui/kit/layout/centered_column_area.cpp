/*
 * Holds a column in the middle of a scroll area by equal stretches above and below, which shrink
 * to nothing once the column is taller. Its width is set again on each resize and each change of
 * look.
 */
#include "ui/kit/layout/centered_column_area.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CenteredColumnArea::CenteredColumnArea(ColumnWidths widths, QWidget* parent)
    : QScrollArea(parent), widths_(std::move(widths)), column_(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget;
  // The page's background shows through.
  for (QWidget* see : {static_cast<QWidget*>(this), viewport(), body, column_}) {
    see->setAutoFillBackground(false);
  }
  rows_ = new QVBoxLayout(column_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  auto* outer = new QVBoxLayout(body);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addStretch(1);
  outer->addWidget(column_, 0, Qt::AlignHCenter);
  outer->addStretch(1);
  setWidget(body);
}

void CenteredColumnArea::setLook(const Look& look) {
  look_ = look;
  fitColumn();
}

void CenteredColumnArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fitColumn();
}

void CenteredColumnArea::fitColumn() {
  // The window's orientation decides, not the area's: the area is only what the page leaves free.
  const QWidget* screen = window();
  // A square window counts as portrait. A fraction of 0.6 in an area 1000 wide gives a column of
  // 600, and the lower bound below keeps it at 1 or more while the area has no width.
  const double fraction =
      (screen->width() > screen->height() ? widths_.landscape : widths_.portrait).choose(look_.screen);
  column_->setFixedWidth(std::max(1, static_cast<int>(width() * fraction)));
}
