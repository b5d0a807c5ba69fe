/*
 * Places items in equal tiles computed from the grid's numbers alone. setGeometry() walks the
 * items, skips the empty ones and asks cellRect() for the next cell, while minimumSize() gets its
 * height from the same count of shown items, so height and placement agree. The layout owns its
 * items until takeAt() hands one back to the caller.
 */
#include "ui/kit/layout/fixed_height_grid_layout.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

FixedHeightGridLayout::FixedHeightGridLayout(FixedHeightGrid grid, QWidget* parent)
    : QLayout(parent), grid_(grid) {
  setContentsMargins(0, 0, 0, 0);
}

FixedHeightGridLayout::~FixedHeightGridLayout() {
  qDeleteAll(items_);
}

void FixedHeightGridLayout::setGrid(const FixedHeightGrid& grid) {
  if (grid == grid_) {
    return;
  }
  grid_ = grid;
  invalidate();
}

QRect FixedHeightGridLayout::cellRect(int index, const QRect& area, Qt::LayoutDirection direction) const {
  // A column count below 1 is taken as 1, which also keeps the divisions below from dividing by
  // zero.
  const int columns = std::max(1, grid_.columns);
  const double width = std::max(0.0, (area.width() - (columns - 1) * grid_.columnSpacing) / double(columns));
  const int row = index / columns;
  int column = index % columns;
  if (direction == Qt::RightToLeft) {
    // Mirrors within the row: of three columns, 0 becomes 2 and 1 stays.
    column = columns - 1 - column;
  }
  // Edges are rounded, not widths, so the columns close up with the area's right edge.
  const double left = column * (width + grid_.columnSpacing);
  // An area 100 wide with three columns and no gaps has edges at 0, 33, 67 and 100, so the tiles
  // are 33, 34 and 33 wide.
  const int x = static_cast<int>(std::lround(left));
  const int right = static_cast<int>(std::lround(left + width));
  const int y = row * (grid_.itemHeight + grid_.rowSpacing);
  return QRect(area.x() + x, area.y() + y, right - x, grid_.itemHeight);
}

int FixedHeightGridLayout::rowsHeight(int count) const {
  const int columns = std::max(1, grid_.columns);
  // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows, with two gaps between them.
  const int rows = (count + columns - 1) / columns;
  return rows == 0 ? 0 : rows * grid_.itemHeight + (rows - 1) * grid_.rowSpacing;
}

void FixedHeightGridLayout::addItem(QLayoutItem* item) {
  items_.append(item);
  invalidate();
}

QLayoutItem* FixedHeightGridLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FixedHeightGridLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) {
    return nullptr;
  }
  QLayoutItem* item = items_.takeAt(index);
  invalidate();
  return item;
}

QSize FixedHeightGridLayout::sizeHint() const {
  return minimumSize();
}

QSize FixedHeightGridLayout::minimumSize() const {
  const QMargins margins = contentsMargins();
  // Only the height is demanded; beyond the margins the width is left to whatever the parent
  // offers.
  return QSize(margins.left() + margins.right(), margins.top() + margins.bottom() + rowsHeight(shownCount()));
}

void FixedHeightGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect area = rect.marginsRemoved(contentsMargins());
  const QWidget* owner = parentWidget();
  const Qt::LayoutDirection direction = owner ? owner->layoutDirection() : QGuiApplication::layoutDirection();
  int index = 0;
  for (QLayoutItem* item : std::as_const(items_)) {
    if (item->isEmpty()) {
      continue;
    }
    // A widget gets its cell as it is: its size hint and policy are not asked.
    const QRect cell = cellRect(index++, area, direction);
    if (QWidget* widget = item->widget()) {
      widget->setGeometry(cell);
    } else {
      item->setGeometry(cell);
    }
  }
}

int FixedHeightGridLayout::shownCount() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const QLayoutItem* item) { return !item->isEmpty(); }));
}
