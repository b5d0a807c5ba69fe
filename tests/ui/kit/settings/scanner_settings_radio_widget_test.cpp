/*
 * Checks one card for a camera position, in two respects. A tap must report what the user wants
 * through positionChosen(), while the selection itself changes only through setSelectedPosition().
 * For a chosen card the geometry is checked as well: radio, arrow and camera stand in a line that
 * starts at the edge of the screen the card stands for.
 */
#include "ui/kit/inputs/raw_radio.h"
#include "ui/kit/settings/scanner_settings_radio.h"

#include <QSignalSpy>
#include <QTest>

// Needed to read the enum back from the spy and from the data columns.
Q_DECLARE_METATYPE(DisplayScannerPosition)

// The camera position card on its own: what a tap reports, and where the radio, the arrow and the
// camera stand in a card larger than its content.
class ScannerSettingsRadioWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void aTapReportsThePlaceOrNoScannerOnTheChosenCard_data() {
    QTest::addColumn<std::optional<DisplayScannerPosition>>("selected");
    QTest::addColumn<DisplayScannerPosition>("reported");
    QTest::newRow("no position") << std::optional<DisplayScannerPosition>()
                                 << DisplayScannerPosition::topLeft;
    QTest::newRow("another card chosen")
        << std::optional(DisplayScannerPosition::bottomRight) << DisplayScannerPosition::topLeft;
    // An unknown position counts as another choice, so the tap reports this card's place.
    QTest::newRow("an unknown position")
        << std::optional(DisplayScannerPosition::unknown) << DisplayScannerPosition::topLeft;
    // A tap on the chosen card takes the choice back, which is reported as none.
    QTest::newRow("this card chosen")
        << std::optional(DisplayScannerPosition::topLeft) << DisplayScannerPosition::none;
  }

  void aTapReportsThePlaceOrNoScannerOnTheChosenCard() {
    QFETCH(std::optional<DisplayScannerPosition>, selected);
    QFETCH(DisplayScannerPosition, reported);
    ScannerSettingsRadio card(DisplayScannerPosition::topLeft);
    card.resize(300, 300);
    card.setSelectedPosition(selected);
    card.show();
    QSignalSpy chosen(&card, &ScannerSettingsRadio::positionChosen);
    QTest::mouseClick(&card, Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().value<DisplayScannerPosition>(), reported);
    // Read after the tap and still equal to what was set before it: the card waits for its owner.
    // An empty optional is unequal to topLeft, so that row expects an unselected radio.
    QCOMPARE(card.radio()->isSelected(), selected == DisplayScannerPosition::topLeft);
    // The arrow has an area only on the chosen card.
    QCOMPARE(card.arrowRect().isEmpty(), selected != DisplayScannerPosition::topLeft);
  }

  // The radio keeps to the card's edge of the screen and the arrow points from the camera to it.
  void theRadioStandsAtTheScreensEdge_data() {
    QTest::addColumn<DisplayScannerPosition>("position");
    QTest::newRow("top left") << DisplayScannerPosition::topLeft;
    QTest::newRow("left") << DisplayScannerPosition::leftCenter;
    QTest::newRow("right") << DisplayScannerPosition::rightCenter;
    QTest::newRow("bottom centre") << DisplayScannerPosition::bottomCenter;
    QTest::newRow("bottom right") << DisplayScannerPosition::bottomRight;
  }

  void theRadioStandsAtTheScreensEdge() {
    QFETCH(DisplayScannerPosition, position);
    ScannerSettingsRadio card(position);
    // The card must be the chosen one, or the arrow's rectangle would be empty and the order below
    // could not be checked.
    card.setSelectedPosition(position);
    // Larger than the content on purpose, so that a radio centred with the rest would not be at
    // the edge.
    card.resize(400, 400);
    card.show();
    // The circle stands in the middle of its square box, a few pixels in from the edge.
    const int inset = 3;
    const QRect radio = card.radio()->geometry();
    const QRect arrow = card.arrowRect();
    const QRect camera = card.cameraRect();
    switch (position) {
    case DisplayScannerPosition::topLeft:
      QCOMPARE(radio.topLeft(), QPoint(inset, inset));
      // Strict comparisons, so the three may not share a row of pixels. From the corner downwards
      // come radio, arrow, camera.
      QVERIFY(radio.bottom() < arrow.top() && arrow.bottom() < camera.top());
      break;
    case DisplayScannerPosition::leftCenter:
      QCOMPARE(radio.left(), inset);
      QVERIFY(radio.right() < arrow.left() && arrow.right() < camera.left());
      break;
    case DisplayScannerPosition::rightCenter:
      // QRect::right() is the last pixel inside, hence the 1: with a width of 400 the radio ends
      // at 400 - 1 - 3 = 396.
      QCOMPARE(radio.right(), card.width() - 1 - inset);
      QVERIFY(camera.right() < arrow.left() && arrow.right() < radio.left());
      break;
    case DisplayScannerPosition::bottomCenter:
      QCOMPARE(radio.bottom(), card.height() - 1 - inset);
      // A bottom centre card keeps its radio in the middle of the width; only the lower edge is
      // fixed.
      QCOMPARE(radio.center().x(), card.rect().center().x());
      QVERIFY(camera.bottom() < arrow.top() && arrow.bottom() < radio.top());
      break;
    // Stands for bottomRight, the one row without its own case. A row added for another position
    // needs a case too, or it will be measured against this corner.
    default:
      QCOMPARE(radio.bottomRight(), QPoint(card.width() - 1 - inset, card.height() - 1 - inset));
      QVERIFY(camera.bottom() < arrow.top() && arrow.bottom() < radio.top());
    }
  }
};

QTEST_MAIN(ScannerSettingsRadioWidgetTest)
#include "scanner_settings_radio_widget_test.moc"
