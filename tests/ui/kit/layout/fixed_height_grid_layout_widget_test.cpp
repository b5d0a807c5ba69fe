/*
 * Checks the cells that FixedHeightGridLayout gives its items, in shown windows and by asking
 * cellRect directly. fillWithTiles fills a parent with oversized labels, so a tile's geometry can
 * match only if the grid overrides what the label asks for. The window tests wait until the parent
 * is exposed before they read geometry, as the layout has placed its tiles by then.
 */
#include "ui/kit/layout/fixed_height_grid_layout.h"

#include <QLabel>
#include <QTest>

namespace {

// A parent of `count` tiles that would like to be far taller than the grid lets them.
QList<QWidget*> fillWithTiles(QWidget& parent, FixedHeightGridLayout* grid, int count) {
  QList<QWidget*> tiles;
  for (int i = 0; i < count; ++i) {
    auto* tile = new QLabel(QStringLiteral("tile %1\nwith\nmany\nlines").arg(i), &parent);
    QFont large = tile->font();
    // At 100 pixels a line, four lines of text ask for well over the 176 or 88 pixels of a cell.
    large.setPixelSize(100);
    tile->setFont(large);
    tile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addWidget(tile);
    tiles.append(tile);
  }
  return tiles;
}

} // namespace

class FixedHeightGridLayoutWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void tilesShareTheWidthAndKeepTheirHeight_data() {
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QList<QRect>>("cells");
    // Width: (1000 - 40) / 2 = 480 for each tile, so the second column starts at 480 + 40 = 520.
    // The second row starts at 176 + 20 = 196. Right to left swaps the columns and leaves the
    // rows.
    QTest::newRow("left to right") << Qt::LeftToRight
                                   << QList<QRect>{{0, 0, 480, 176}, {520, 0, 480, 176}, {0, 196, 480, 176}};
    QTest::newRow("right to left") << Qt::RightToLeft
                                   << QList<QRect>{{520, 0, 480, 176}, {0, 0, 480, 176}, {520, 196, 480, 176}};
  }

  void tilesShareTheWidthAndKeepTheirHeight() {
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QList<QRect>, cells);
    QWidget parent;
    parent.setLayoutDirection(direction);
    auto* grid = new FixedHeightGridLayout({.columns = 2, .columnSpacing = 40, .rowSpacing = 20, .itemHeight = 176},
                                           &parent);
    const QList<QWidget*> tiles = fillWithTiles(parent, grid, 3);
    parent.resize(1000, 800);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    for (int i = 0; i < tiles.size(); ++i) {
      QCOMPARE(tiles.at(i)->geometry(), cells.at(i));
    }
    // Two rows and the gap between them, whatever the tiles would like.
    QCOMPARE(grid->minimumSize().height(), 372);
    QCOMPARE(parent.minimumSizeHint().height(), 372);
  }

  void unevenWidthsCloseUpWithTheRightEdge() {
    FixedHeightGridLayout grid({.columns = 4, .columnSpacing = 16, .rowSpacing = 16, .itemHeight = 72});
    // 1001 - 3 * 16 = 953 does not divide by 4, so the cells cannot all have one whole width; the
    // last one must still end at the area's right edge.
    const QRect area(10, 0, 1001, 400);
    QCOMPARE(grid.cellRect(0, area, Qt::LeftToRight).left(), 10);
    QCOMPARE(grid.cellRect(3, area, Qt::LeftToRight).right(), area.right());
    // Index 4 opens the second row: 72 + 16 = 88.
    QCOMPARE(grid.cellRect(4, area, Qt::LeftToRight).top(), 88);
  }

  void hiddenTilesTakeNoCell() {
    QWidget parent;
    auto* grid = new FixedHeightGridLayout({.columns = 2, .columnSpacing = 40, .rowSpacing = 20, .itemHeight = 88},
                                           &parent);
    const QList<QWidget*> tiles = fillWithTiles(parent, grid, 3);
    // Hidden explicitly, the first tile stays hidden when the parent appears, and the other two
    // move up into a single row.
    tiles.first()->hide();
    parent.resize(1000, 400);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(tiles.at(1)->geometry(), QRect(0, 0, 480, 88));
    QCOMPARE(tiles.at(2)->geometry(), QRect(520, 0, 480, 88));
    QCOMPARE(grid->minimumSize().height(), 88);
  }

  void anEmptyGridHasNoHeight() {
    FixedHeightGridLayout grid({.columns = 2, .columnSpacing = 40, .rowSpacing = 20, .itemHeight = 88});
    QCOMPARE(grid.minimumSize(), QSize(0, 0));
  }
};

QTEST_MAIN(FixedHeightGridLayoutWidgetTest)
#include "fixed_height_grid_layout_widget_test.moc"
