/*
 * Checks that the dimming overlay lets input through and that its brightness decides both how
 * opaque the black is and whether the window shows.
 */
#include "ui/chrome/dim_overlay.h"

#include <QImage>
#include <QTest>

class DimOverlayTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void isAClickThroughWindowAboveEverything() {
    DimOverlay overlay;
    QVERIFY(overlay.isWindow());
    const Qt::WindowFlags flags = overlay.windowFlags();
    for (const Qt::WindowType flag :
         {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::Tool, Qt::WindowTransparentForInput}) {
      QVERIFY(flags.testFlag(flag));
    }
    QVERIFY(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
  }

  void paintsBlackAsOpaqueAsTheScreenIsDarker_data() {
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<bool>("shown");
    // Opacity is what brightness leaves over: (1 - 0.25) * 255 = 191.25, so 191. Levels outside 0
    // to 1 count as the nearer end.
    QTest::newRow("a quarter") << 0.25 << 191 << true;
    QTest::newRow("dark") << 0.0 << 255 << true;
    QTest::newRow("below dark is dark") << -1.0 << 255 << true;
    QTest::newRow("full: hidden") << 1.0 << 0 << false;
    QTest::newRow("above full: hidden") << 2.0 << 0 << false;
  }

  void paintsBlackAsOpaqueAsTheScreenIsDarker() {
    QFETCH(double, level);
    QFETCH(int, alpha);
    QFETCH(bool, shown);
    DimOverlay overlay;
    overlay.setBrightness(level);
    QCOMPARE(overlay.isVisible(), shown);
    overlay.resize(20, 10);
    QImage painted(overlay.size(), QImage::Format_ARGB32);
    // Starting from full transparency, the alpha read below comes from the overlay alone.
    painted.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's default background out of the
    // picture.
    overlay.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor pixel = painted.pixelColor(5, 5);
    // One step of tolerance absorbs rounding.
    QVERIFY(qAbs(pixel.alpha() - alpha) <= 1);
    if (alpha > 0) {
      QCOMPARE(pixel.rgb() & 0xffffff, 0u);
    }
  }
};

QTEST_MAIN(DimOverlayTest)
#include "dim_overlay_widget_test.moc"
