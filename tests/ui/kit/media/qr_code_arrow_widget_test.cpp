/*
 * Checks when the arrow beside the QR code appears and where it stands on the screen. Each data
 * row describes one panel, which is handed to the arrow through setPanel(); the tests then read
 * back isShowing() and pairRect(). The window is never shown, so these answers have to come from
 * the panel and the geometry, not from what is visible on screen. The placement test also asks the
 * free function arrowPlacementFor() about the same position, so the function and the widget must
 * agree.
 */
#include "ui/kit/media/qr_code_arrow.h"

#include <QTest>

// Test data columns keep their values by metatype, which addColumn() and QFETCH need for this
// optional.
Q_DECLARE_METATYPE(std::optional<DisplayScannerPosition>)

namespace {
// Gives a panel that passes the conditions for showing, so a test changes just the field it is
// about. Check-out keeps the default of DisplayPanel.
DisplayPanel cameraPanel(std::optional<DisplayScannerPosition> position) {
  DisplayPanel panel;
  panel.scannerType = ScannerType::camera;
  panel.scannerPosition = position;
  panel.allowCheckIn = true;
  return panel;
}

// The arrow over a whole 1000 × 800 window, as the check-in page lays it.
struct Screen {
  Screen() {
    window.resize(1000, 800);
    // The window is the parent and deletes the arrow, so the raw pointer is valid as long as the
    // Screen lives.
    arrow = new QrCodeArrow(Look{}, &window);
    arrow->setGeometry(window.rect());
  }
  QWidget window;
  QrCodeArrow* arrow;
};
} // namespace

class QrCodeArrowWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void showsOnlyForACameraThatChecksSomeoneInOrOut_data() {
    QTest::addColumn<ScannerType>("scanner");
    QTest::addColumn<std::optional<DisplayScannerPosition>>("position");
    QTest::addColumn<bool>("checkIn");
    QTest::addColumn<bool>("checkOut");
    QTest::addColumn<bool>("shown");
    const auto top = std::optional(DisplayScannerPosition::topCenter);
    QTest::newRow("camera") << ScannerType::camera << top << true << false << true;
    QTest::newRow("camera, check-out only") << ScannerType::camera << top << false << true << true;
    // An empty optional still shows the arrow, unlike the explicit values none and unknown further
    // down.
    QTest::newRow("camera without position")
        << ScannerType::camera << std::optional<DisplayScannerPosition>() << true << false << true;
    QTest::newRow("keyboard wedge") << ScannerType::hid << top << true << true << false;
    QTest::newRow("no scanner") << ScannerType::none << top << true << true << false;
    QTest::newRow("position none") << ScannerType::camera << std::optional(DisplayScannerPosition::none)
                                   << true << true << false;
    QTest::newRow("position unknown")
        << ScannerType::camera << std::optional(DisplayScannerPosition::unknown) << true << true << false;
    QTest::newRow("neither check-in nor check-out") << ScannerType::camera << top << false << false << false;
  }

  void showsOnlyForACameraThatChecksSomeoneInOrOut() {
    QFETCH(ScannerType, scanner);
    QFETCH(std::optional<DisplayScannerPosition>, position);
    QFETCH(bool, checkIn);
    QFETCH(bool, checkOut);
    QFETCH(bool, shown);
    Screen screen;
    DisplayPanel panel = cameraPanel(position);
    panel.scannerType = scanner;
    panel.allowCheckIn = checkIn;
    panel.allowCheckout = checkOut;
    screen.arrow->setPanel(panel);
    QCOMPARE(screen.arrow->isShowing(), shown);
    // The rectangle must be empty exactly when nothing shows, so a caller never gets a stale
    // place.
    QCOMPARE(screen.arrow->pairRect().isEmpty(), !shown);
  }

  void withoutAPanelNothingShows() {
    Screen screen;
    screen.arrow->setPanel(std::nullopt);
    QVERIFY(!screen.arrow->isShowing());
  }

  // 20 % of the 1000 wide screen is 200; the pair at the default size is 56 wide, 108 high
  // standing, 108 wide and 56 high lying.
  void standsTowardsTheCamera_data() {
    QTest::addColumn<std::optional<DisplayScannerPosition>>("position");
    QTest::addColumn<QRect>("pair");
    QTest::addColumn<char32_t>("arrow");
    QTest::addColumn<bool>("arrowFirst");
    // Without a position the pair stands where bottom right puts it: 744 + 56 = 800, which leaves
    // 200 to the right, and 692 + 108 = 800, the lower edge. Only arrowFirst differs between the
    // two rows.
    QTest::newRow("none given") << std::optional<DisplayScannerPosition>() << QRect(744, 692, 56, 108)
                                << char32_t(0xF063) << true;
    QTest::newRow("top left") << std::optional(DisplayScannerPosition::topLeft) << QRect(200, 0, 56, 108)
                              << char32_t(0xF062) << true;
    // Centred across the width: (1000 - 56) / 2 = 472.
    QTest::newRow("top centre") << std::optional(DisplayScannerPosition::topCenter) << QRect(472, 0, 56, 108)
                                << char32_t(0xF062) << true;
    QTest::newRow("left centre") << std::optional(DisplayScannerPosition::leftCenter)
                                 << QRect(0, 372, 108, 56) << char32_t(0xF060) << true;
    // Lying, the pair ends at the right edge, 1000 - 108 = 892, and is centred in height, (800 -
    // 56) / 2 = 372. The arrow comes last here, so it is next to the edge.
    QTest::newRow("right centre") << std::optional(DisplayScannerPosition::rightCenter)
                                  << QRect(892, 372, 108, 56) << char32_t(0xF061) << false;
    QTest::newRow("bottom left") << std::optional(DisplayScannerPosition::bottomLeft)
                                 << QRect(200, 692, 56, 108) << char32_t(0xF063) << false;
    QTest::newRow("bottom right") << std::optional(DisplayScannerPosition::bottomRight)
                                  << QRect(744, 692, 56, 108) << char32_t(0xF063) << false;
  }

  void standsTowardsTheCamera() {
    QFETCH(std::optional<DisplayScannerPosition>, position);
    QFETCH(QRect, pair);
    QFETCH(char32_t, arrow);
    QFETCH(bool, arrowFirst);
    Screen screen;
    screen.arrow->setPanel(cameraPanel(position));
    QCOMPARE(screen.arrow->pairRect(), pair);
    QCOMPARE(arrowPlacementFor(position).arrow, arrow);
    QCOMPARE(arrowPlacementFor(position).arrowFirst, arrowFirst);
  }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(QrCodeArrowWidgetTest)
#include "qr_code_arrow_widget_test.moc"
