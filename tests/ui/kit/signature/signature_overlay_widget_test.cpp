/*
 * Checks signature drawing from input to export. The overlay turns mouse and touch events into
 * strokes on a SignaturePadController, in coordinates of its frame, and the controller emits
 * changed() and writes the strokes as SVG. The export is tested on the controller alone, as exact
 * text and as a rendered picture; the overlay is tested for size, for its hint and clear button,
 * for what falls outside the frame, and for staying still inside a scrolling list.
 */
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/signature/signature_overlay.h"
#include "ui/kit/signature/signature_pad_controller.h"

#include <QImage>
#include <QPainter>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Strokes = QList<QList<QPointF>>;

Look lookOn(std::optional<ScreenClass> screen) {
  Look look;
  look.screen = screen;
  return look;
}

// Replays strokes as an input device would: begin with the first point, add the others, end. Each
// stroke needs at least one point, since first() may not be called on an empty list; with exactly
// one, addPoint() is never called.
void draw(SignaturePadController& pad, const Strokes& strokes) {
  for (const auto& stroke : strokes) {
    pad.beginStroke(stroke.first());
    for (qsizetype i = 1; i < stroke.size(); ++i) {
      pad.addPoint(stroke[i]);
    }
    pad.endStroke();
  }
}

// Whether the picture has ink close to a point of its view box.
bool inkedNear(const QImage& image, QPointF point) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const QPoint at = point.toPoint() + QPoint(dx, dy);
      if (image.rect().contains(at) && qAlpha(image.pixel(at)) > 0) {
        return true;
      }
    }
  }
  return false;
}

} // namespace

class SignatureOverlayTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void exportsTheStrokesAsSvg_data() {
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QString>("svg");
    const QString head = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%1\">\n");
    // The test compares whole strings, so the order of attributes, the spaces and the line breaks
    // are part of the expected format.
    const QString line =
        QStringLiteral("<polyline fill=\"none\" stroke=\"#000000\" stroke-opacity=\"1.0\" points=\"%1\" "
                       "stroke-linecap=\"round\" stroke-width=\"4.0\"/>\n");
    // All points are shifted so that the smallest x and y land on 4, and the box adds 4 on each
    // side. A single point has no extent, so it lies at 4,4 in a box of 8 by 8.
    QTest::newRow("one point") << Strokes{{QPointF(10.5, 20.25)}}
                               << head.arg(QStringLiteral("0 0 8 8")) +
                                      line.arg(QStringLiteral("4.00,4.00")) + QStringLiteral("</svg>");
    // The smallest x and y are taken over both strokes: 10 and 10. So (15, 40) becomes 9,34, and
    // the box is 20 + 8 = 28 wide and 30 + 8 = 38 high. The later stroke is written first.
    QTest::newRow("two strokes, the newest first")
        << Strokes{{QPointF(10, 10), QPointF(30, 20)}, {QPointF(15, 40)}}
        << head.arg(QStringLiteral("0 0 28 38")) + line.arg(QStringLiteral("9.00,34.00")) +
               line.arg(QStringLiteral("4.00,4.00 24.00,14.00")) + QStringLiteral("</svg>");
    // The box is cut to whole numbers, not rounded: 9.8 + 8 = 17.8 gives 17 and 5.2 + 8 = 13.2
    // gives 13. Points are rounded to two decimals: 2.346 - 0.3 + 4 = 6.046 gives 6.05.
    QTest::newRow("fractional points")
        << Strokes{{QPointF(0.3, 0.7), QPointF(10.1, 5.9), QPointF(2.346, 0.7)}}
        << head.arg(QStringLiteral("0 0 17 13")) +
               line.arg(QStringLiteral("4.00,4.00 13.80,9.20 6.05,4.00")) + QStringLiteral("</svg>");
  }

  void exportsTheStrokesAsSvg() {
    QFETCH(Strokes, strokes);
    QFETCH(QString, svg);
    SignaturePadController pad;
    draw(pad, strokes);
    const std::optional<QString> exported = pad.toSvg();
    QVERIFY(exported);
    QCOMPARE(*exported, svg);

    // The text is a picture an SVG reader draws, each point inked where it was drawn.
    QSvgRenderer renderer(exported->toUtf8());
    QVERIFY(renderer.isValid());
    const QRectF box = renderer.viewBoxF();
    // One pixel for each unit of the view box, so exported coordinates can be used directly as
    // pixel positions.
    QImage picture(box.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and inkedNear() takes any alpha above zero as ink.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), box.size()));
    // Painting must be finished before the pixels are read.
    painter.end();
    // Works out the shift again from the input, over all strokes together, so that it does not
    // depend on the exported text.
    double minX = strokes.first().first().x();
    double minY = strokes.first().first().y();
    for (const auto& stroke : strokes) {
      for (const QPointF& point : stroke) {
        minX = std::min(minX, point.x());
        minY = std::min(minY, point.y());
      }
    }
    // A stroke of one point is a line of no length, which SVG readers need not draw.
    for (const auto& stroke : strokes) {
      for (const QPointF& point : stroke) {
        if (stroke.size() > 1) {
          // The same move as in the export: the smallest corner goes to 4,4.
          QVERIFY2(inkedNear(picture, point - QPointF(minX, minY) + QPointF(4, 4)), "a point is not drawn");
        }
      }
    }
  }

  void anEmptyPadExportsNothing() {
    SignaturePadController pad;
    QVERIFY(!pad.toSvg());
    draw(pad, {{QPointF(1, 1)}});
    // Watches only after drawing, so the one signal counted is that of clear().
    QSignalSpy changes(&pad, &SignaturePadController::changed);
    pad.clear();
    QCOMPARE(changes.count(), 1);
    QVERIFY(pad.isEmpty());
    QVERIFY(!pad.toSvg());
  }

  void theBoxSizesItselfByScreenClass_data() {
    QTest::addColumn<std::optional<ScreenClass>>("screen");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("margin");
    QTest::newRow("phone") << std::optional(ScreenClass::phone) << 280 << 12;
    QTest::newRow("tablet") << std::optional(ScreenClass::tablet) << 390 << 16;
    QTest::newRow("full HD") << std::optional(ScreenClass::fullHD) << 390 << 16;
    QTest::newRow("terminal") << std::optional(ScreenClass::terminal) << 800 << 32;
  }

  void theBoxSizesItselfByScreenClass() {
    QFETCH(std::optional<ScreenClass>, screen);
    QFETCH(int, box);
    QFETCH(int, margin);
    SignaturePadController pad;
    SignatureOverlay overlay(&pad, lookOn(screen));
    // The height is set by the constructor and includes the margin above and below: on a tablet
    // 390 + 2 * 16 = 422.
    QCOMPARE(overlay.height(), box + 2 * margin);
    QCOMPARE(overlay.box().height(), box);
    QCOMPARE(overlay.box().top(), margin);
  }

  void aTapIsAStrokeAndClearBringsTheHintBack() {
    SignaturePadController pad;
    SignatureOverlay overlay(&pad, lookOn(ScreenClass::tablet));
    overlay.resize(600, overlay.height());
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QVERIFY(overlay.hint()->isVisible());
    QVERIFY(!overlay.clearButton()->isVisible());

    QSignalSpy changes(&pad, &SignaturePadController::changed);
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(pad.strokes().size(), 1);
    // Points are stored relative to the frame. With a margin of 16 a click at y 100 is kept as 84;
    // x is unchanged.
    QCOMPARE(pad.strokes().first(), QList<QPointF>{QPointF(100, 100 - overlay.box().top())});
    // Only the press changes the pad; the release at the same place adds neither a point nor a
    // signal.
    QCOMPARE(changes.count(), 1);
    QVERIFY(!overlay.hint()->isVisible());
    QVERIFY(overlay.clearButton()->isVisible());
    QCOMPARE(pad.toSvg()->count(QStringLiteral("<polyline")), 1);
    // The clear button sits 16 from the frame's top and right edges.
    const QRect clear = overlay.clearButton()->geometry();
    QCOMPARE(clear.top(), overlay.box().top() + 16);
    // QRect::right() is the last pixel inside, so 1 is added to get the outer edge, 584.
    QCOMPARE(clear.right() + 1, 600 - 16);

    QTest::mouseClick(overlay.clearButton(), Qt::LeftButton);
    // The button must clear the pad and not draw: the second signal is the clearing, with no
    // stroke left beneath the button.
    QVERIFY(pad.isEmpty());
    QCOMPARE(changes.count(), 2);
    QVERIFY(overlay.hint()->isVisible());
    QVERIFY(!overlay.clearButton()->isVisible());
    QVERIFY(!pad.toSvg());
  }

  void theMouseDrawsOnlyInsideTheFrame() {
    SignaturePadController pad;
    SignatureOverlay overlay(&pad, lookOn(ScreenClass::tablet));
    overlay.resize(600, overlay.height());
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    const int top = static_cast<int>(overlay.box().top());

    // A press in the margin above the frame draws nothing; moving in, the stroke begins there.
    QSignalSpy changes(&pad, &SignaturePadController::changed);
    // With a margin of 16 this is y 8, above the frame. The button stays down, so the next move
    // inside can start the stroke.
    QTest::mousePress(&overlay, Qt::LeftButton, {}, QPoint(50, top / 2));
    QVERIFY(pad.isEmpty());
    QTest::mouseMove(&overlay, QPoint(60, top + 10));
    QTest::mouseMove(&overlay, QPoint(70, top + 20));
    QTest::mouseMove(&overlay, QPoint(80, overlay.height() - 2)); // below the frame: dropped
    // Back inside, the same stroke goes on; the dropped point leaves no gap that would split it in
    // two.
    QTest::mouseMove(&overlay, QPoint(90, top + 30));
    QTest::mouseRelease(&overlay, Qt::LeftButton, {}, QPoint(90, top + 30));
    QCOMPARE(pad.strokes(), (QList<QList<QPointF>>{{QPointF(60, 10), QPointF(70, 20), QPointF(90, 30)}}));
    // One signal for each of the three kept points. The dropped point and the release emit
    // nothing.
    QCOMPARE(changes.count(), 3);

    // A press after a release opens a new stroke instead of extending the last one.
    QTest::mousePress(&overlay, Qt::LeftButton, {}, QPoint(200, top + 50));
    QTest::mouseMove(&overlay, QPoint(210, top + 60));
    QTest::mouseRelease(&overlay, Qt::LeftButton, {}, QPoint(210, top + 60));
    QCOMPARE(pad.strokes().size(), 2);
  }

  void aFingerDraws() {
    SignaturePadController pad;
    SignatureOverlay overlay(&pad, lookOn(ScreenClass::terminal));
    overlay.resize(900, overlay.height());
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    const int top = static_cast<int>(overlay.box().top());
    QPointingDevice* screen = QTest::createTouchDevice();
    QTest::touchEvent(&overlay, screen).press(0, QPoint(100, top + 100), &overlay);
    QTest::touchEvent(&overlay, screen).move(0, QPoint(120, top + 110), &overlay);
    QTest::touchEvent(&overlay, screen).move(0, QPoint(140, top + 130), &overlay);
    QTest::touchEvent(&overlay, screen).release(0, QPoint(140, top + 130), &overlay);
    // The press and two moves give three points, and the release repeats the last place without
    // adding a fourth.
    QCOMPARE(pad.strokes(),
             (QList<QList<QPointF>>{{QPointF(100, 100), QPointF(120, 110), QPointF(140, 130)}}));
    QTest::touchEvent(&overlay, screen).press(0, QPoint(300, top + 300), &overlay);
    QTest::touchEvent(&overlay, screen).release(0, QPoint(300, top + 300), &overlay);
    // A touch without a move is a stroke as well. The exact count also rules out that one touch is
    // drawn twice, for instance again as a mouse press.
    QCOMPARE(pad.strokes().size(), 2);
    QVERIFY(overlay.clearButton()->isVisible());
  }

  void drawingLeavesTheListAroundStill() {
    QScrollArea area;
    area.resize(600, 500);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    SignaturePadController pad;
    auto* overlay = new SignatureOverlay(&pad, lookOn(ScreenClass::tablet));
    column->addWidget(overlay);
    auto* below = new QWidget;
    // Makes the content much taller than the 500 high area. Without something to scroll, a still
    // list would prove nothing.
    below->setFixedHeight(900);
    column->addWidget(below);
    area.setWidget(content);
    area.setWidgetResizable(true);
    // The kiosk's lists scroll under the finger and hand presses on at once.
    QScroller::grabGesture(area.viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(area.viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    // With no delay the scroller passes the press on immediately, so scroller and overlay both see
    // the drag from its start.
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    scroller->setScrollerProperties(properties);
    QList<QScroller::State> states;
    // Records every state on the way, since a short scroll could be over before the final state is
    // read.
    connect(scroller, &QScroller::stateChanged, this,
            [&states](QScroller::State state) { states.append(state); });
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    const QPoint from(300, 300);
    QTest::mousePress(overlay, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 20; ++step) {
      // Twenty moves of 6 pixels go up by 120 in all, from y 300 to 180, which stays inside the
      // frame. The pause of 10 ms spreads them over time like a real drag.
      QTest::mouseMove(overlay, from - QPoint(0, 6 * step), 10);
    }
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, from - QPoint(0, 120), 10);
    QCOMPARE(pad.strokes().size(), 1);
    // The press and twenty moves, so no point was lost to the scroller; the release adds none.
    QCOMPARE(pad.strokes().first().size(), 21);
    QTest::qWait(300); // nothing may scroll after the drag either
    QCOMPARE(area.verticalScrollBar()->value(), 0);
    // The scroller may notice the press, but it must never take the drag over, and it has to be at
    // rest in the end.
    QVERIFY(!states.contains(QScroller::Dragging));
    QCOMPARE(scroller->state(), QScroller::Inactive);
  }
};

QTEST_MAIN(SignatureOverlayTest)
#include "signature_overlay_widget_test.moc"
