/*
 * Builds a frameless scroll area whose content holds one column between two stretches, and turns
 * on kinetic dragging for it. The column's width is fixed by fitWidth(), which runs again on a
 * resize and on setScreen(), so it follows both.
 */
#include "ui/kit/selection/selection_scroll_area.h"

#include "ui/kit/selection/selection_width.h"

#include <QHBoxLayout>
#include <QScroller>
#include <QScrollerProperties>
#include <QVBoxLayout>

SelectionScrollArea::SelectionScrollArea(QWidget* parent)
    : QScrollArea(parent), columnWidget_(new QWidget), column_(new QVBoxLayout(columnWidget_)) {
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  auto* content = new QWidget;
  auto* centred = new QHBoxLayout(content);
  centred->setContentsMargins(0, 0, 0, 0);
  centred->addStretch();
  centred->addWidget(columnWidget_);
  centred->addStretch();
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the content fill the viewport's width, which gives the stretches room to centre the
  // narrower column.
  setWidgetResizable(true);
  setWidget(content);
  viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
  QScroller* scroller = QScroller::scroller(viewport());
  QScrollerProperties properties = scroller->scrollerProperties();
  // A tap reaches its tile at once; sideways the list never moves.
  properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
  properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                             QScrollerProperties::OvershootAlwaysOff);
  // The properties are a copy, so the changed metrics take effect only once they are handed back.
  scroller->setScrollerProperties(properties);
}

void SelectionScrollArea::setScreen(std::optional<ScreenClass> screen) {
  screen_ = screen;
  fitWidth();
}

void SelectionScrollArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fitWidth();
}

void SelectionScrollArea::fitWidth() {
  // An area 1000 pixels wide with a factor of 0.5 gets a 500 pixel column.
  columnWidget_->setFixedWidth(qRound(width() * selectionWidthFactor(screen_, this)));
}
