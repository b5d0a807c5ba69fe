/*
 * Checks a selection tile: its height for each screen class, when it counts as a button, and what
 * stands at its end. Title, trailing text, loading state and quantity input are set from outside,
 * and the tests read what is visible afterwards. Loading replaces the trailing text and chevron
 * with a spinner and also blocks taps, while a quantity input takes the chevron's place and keeps
 * its presses to itself.
 */
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/selection/quantity_input.h"
#include "ui/kit/selection/selection_tile.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class SelectionTileWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void hasTheHeightOfItsScreenClass_data() {
    // The enum travels as an int and is cast back in the test, so it needs no metatype of its own.
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("height");
    QTest::newRow("phone") << int(ScreenClass::phone) << 52;
    QTest::newRow("tablet") << int(ScreenClass::tablet) << 76;
    QTest::newRow("fullHD") << int(ScreenClass::fullHD) << 76;
    QTest::newRow("terminal") << int(ScreenClass::terminal) << 152;
  }

  void hasTheHeightOfItsScreenClass() {
    QFETCH(int, screen);
    QFETCH(int, height);
    Look look;
    look.screen = ScreenClass(screen);
    SelectionTile tile(look);
    // The height is right from construction, before any show or resize. The static function must
    // give the same number, for callers that have no tile yet.
    QCOMPARE(tile.height(), height);
    QCOMPARE(SelectionTile::tileHeight(look.screen), height);
  }

  void aTapIsReportedOnlyWhenTappableAndNotLoading_data() {
    QTest::addColumn<bool>("tappable");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<int>("taps");
    QTest::newRow("tappable") << true << false << 1;
    // Loading wins over tappable.
    QTest::newRow("loading") << true << true << 0;
    QTest::newRow("not tappable") << false << false << 0;
  }

  void aTapIsReportedOnlyWhenTappableAndNotLoading() {
    QFETCH(bool, tappable);
    QFETCH(bool, loading);
    QFETCH(int, taps);
    SelectionTile tile;
    tile.setTitle(QStringLiteral("Room 1"));
    tile.setTrailingText(QStringLiteral("Select"));
    tile.setTappable(tappable);
    tile.setLoading(loading);
    // Only the width is chosen here; the height is the tile's own.
    tile.resize(400, tile.height());
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QSignalSpy clicks(&tile, &QAbstractButton::clicked);
    // On the title's text: the texts do not take the tap from the tile.
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(40, tile.height() / 2));
    QCOMPARE(clicks.size(), taps);
    // The cursor has to match: a hand only where a tap would be reported, so a loading tile shows
    // the plain arrow.
    QCOMPARE(tile.cursor().shape(), taps ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }

  void whileLoadingTheSpinnerStandsForTheTextAndTheEnd() {
    SelectionTile tile;
    tile.setTitle(QStringLiteral("Room 1"));
    tile.setTrailingText(QStringLiteral("Select"));
    tile.resize(400, tile.height());
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QVERIFY(tile.trailingLabel()->isVisible());
    QVERIFY(tile.showsChevron());
    QVERIFY(!tile.spinner()->isVisible());
    tile.setLoading(true);
    QVERIFY(!tile.trailingLabel()->isVisible());
    QVERIFY(!tile.showsChevron());
    QVERIFY(tile.spinner()->isVisible());
    // Ending the loading must bring back the text and chevron without setting them again.
    tile.setLoading(false);
    QVERIFY(tile.trailingLabel()->isVisible());
    QVERIFY(tile.showsChevron());
  }

  void aQuantityInputStandsForTheChevronAndTakesItsOwnPresses() {
    SelectionTile tile;
    tile.setTitle(QStringLiteral("Coffee"));
    auto* input = new QuantityInput;
    input->setQuantity(0, 2);
    // The input becomes part of the tile: showing the tile alone makes it visible.
    tile.setQuantityInput(input);
    tile.resize(500, tile.height());
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QVERIFY(!tile.showsChevron());
    QVERIFY(input->isVisible());
    QSignalSpy clicks(&tile, &QAbstractButton::clicked);
    QSignalSpy changes(input, &QuantityInput::changed);
    // Starting from 0 of 2, plus is enabled. The press must stop at the button, since a click on
    // the tile as well would both count and select.
    QTest::mouseClick(input->plusButton(), Qt::LeftButton);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(clicks.size(), 0);
  }
};

QTEST_MAIN(SelectionTileWidgetTest)
#include "selection_tile_widget_test.moc"
