#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

// The shape of a grid whose tiles all have one height: the number of columns, the gaps between
// columns and between rows, and the tile height, in logical pixels.
struct FixedHeightGrid {
  int columns = 1;
  int columnSpacing = 0;
  int rowSpacing = 0;
  int itemHeight = 0;

  bool operator==(const FixedHeightGrid&) const = default;
};

// Lays its items out in rows of equal tiles without asking any of them for a size: each tile is
// (width - (columns - 1) * column spacing) / columns wide and the grid's item height high, and the
// grid is as tall as its rows. Right to left, the columns run from the right. Hidden items take no
// cell.
class FixedHeightGridLayout : public QLayout {
  Q_OBJECT
public:
  explicit FixedHeightGridLayout(FixedHeightGrid grid = {}, QWidget* parent = nullptr);
  ~FixedHeightGridLayout() override;

  void setGrid(const FixedHeightGrid& grid);
  const FixedHeightGrid& grid() const { return grid_; }

  // The cell of the index-th shown item within `area`, left to right or mirrored.
  QRect cellRect(int index, const QRect& area, Qt::LayoutDirection direction) const;
  // The height of `count` items' rows, without margins.
  int rowsHeight(int count) const;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

private:
  int shownCount() const;

  FixedHeightGrid grid_;
  QList<QLayoutItem*> items_;
};
