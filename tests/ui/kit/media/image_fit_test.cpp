/*
 * Checks fittedRect, which scales a picture for a box by its ImageFit and places it by its
 * alignment, against positions worked out by hand.
 */
#include "ui/kit/media/image_fit.h"

#include <QTest>

Q_DECLARE_METATYPE(ImageFit)

class ImageFitTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // A 200 × 100 picture in a 100 × 100 box at (10, 20).
  void aPictureLandsWhereItsFitAndAlignmentSay_data() {
    QTest::addColumn<ImageFit>("fit");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRectF>("landed");
    // Cover takes the larger of the scales 100 / 200 and 100 / 100, so the picture stays 200 wide;
    // centred, it starts at 10 - (200 - 100) / 2 = -40.
    QTest::newRow("cover, centred") << ImageFit::cover << int(Qt::AlignCenter) << QRectF(-40, 20, 200, 100);
    QTest::newRow("cover, left") << ImageFit::cover << int(Qt::AlignLeft) << QRectF(10, 20, 200, 100);
    // Contain takes the smaller scale, 0.5: 100 × 50, with 25 free above and below, so the top is
    // 20 + 25 = 45.
    QTest::newRow("contain, centred") << ImageFit::contain << int(Qt::AlignCenter) << QRectF(10, 45, 100, 50);
    QTest::newRow("contain, bottom") << ImageFit::contain << int(Qt::AlignBottom) << QRectF(10, 70, 100, 50);
    QTest::newRow("fit width, top") << ImageFit::fitWidth << int(Qt::AlignTop) << QRectF(10, 20, 100, 50);
    // The right edges meet at 110, and 110 - 200 = -90.
    QTest::newRow("fit height, right")
        << ImageFit::fitHeight << int(Qt::AlignRight) << QRectF(-90, 20, 200, 100);
    QTest::newRow("no alignment centres") << ImageFit::fitHeight << 0 << QRectF(-40, 20, 200, 100);
  }
  void aPictureLandsWhereItsFitAndAlignmentSay() {
    QFETCH(ImageFit, fit);
    QFETCH(int, alignment);
    QFETCH(QRectF, landed);
    QCOMPARE(fittedRect(fit, QSizeF(200, 100), QRectF(10, 20, 100, 100), Qt::Alignment(alignment)), landed);
  }

  void nothingLandsForAnEmptyPictureOrBox() {
    // A default QSizeF is invalid, with -1 for both sides, and counts as empty.
    QVERIFY(fittedRect(ImageFit::cover, QSizeF(), QRectF(0, 0, 10, 10), Qt::AlignCenter).isEmpty());
    QVERIFY(fittedRect(ImageFit::cover, QSizeF(10, 10), QRectF(0, 0, 0, 10), Qt::AlignCenter).isEmpty());
  }
};

QTEST_GUILESS_MAIN(ImageFitTest)
#include "image_fit_test.moc"
