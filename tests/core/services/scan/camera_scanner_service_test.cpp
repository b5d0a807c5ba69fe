/*
 * Runs the camera scanner over a scripted frame source that shows drawn QR scenes instead of a
 * real camera. A Rig bundles source, scanner and a spy on the published codes; a test sets a
 * picture, calls init and waits for codes or for a number of frames taken. The arbiter and the
 * manual clock are created outside the Rig, so several scanners can share them within one test.
 * That is how the tests cover the repeat hold, the handover of the camera and the failures at
 * start-up or while running.
 */
#include "core/async/spawn.h"
#include "core/services/scan/camera_scanner_service.h"

#include "support/manual_clock.h"
#include "support/qr_frames.h"
#include "support/scripted_frame_source.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>
#include <utility>

using namespace std::chrono_literals;

namespace {
// Pictures follow each other every 5 ms to keep the tests short. The ten-second hold is measured
// on the manual clock and costs no real time.
constexpr CameraScannerTimings fastTimings{5ms, 10s};
// The umlauts make sure that text beyond ASCII survives the decoding.
const QString ticket = QStringLiteral("!TIX-7Q2M-ÄÖ-4711");

// A polygon made from a rectangle has five points, the last repeating the first, so only four
// corners are kept. In a 640 × 480 frame a side of 300 puts the top left corner at (170, 90).
QPolygonF centredSquare(QSize frame, double side) {
  const QPointF topLeft((frame.width() - side) / 2, (frame.height() - side) / 2);
  return QPolygonF(QRectF(topLeft, QSizeF(side, side))).mid(0, 4);
}

QPolygonF rotated(const QPolygonF& corners, double degrees) {
  const QPointF centre = corners.boundingRect().center();
  QTransform turn;
  // The steps take effect in reverse order of the calls: the centre moves to the origin, the shape
  // turns there, and it moves back.
  turn.translate(centre.x(), centre.y()).rotate(degrees).translate(-centre.x(), -centre.y());
  return turn.map(corners);
}

// A code held at a slant: the far edge smaller and shifted, as a phone tilted away from the camera.
QPolygonF skewed(const QPolygonF& corners) {
  // Only the first two corners move, so the shape stops being a parallelogram. With a side of 288
  // the first one goes 34.56 right and 23.04 down, the second 14.4 left and 43.2 down.
  const double side = corners.boundingRect().width();
  QPolygonF tilted = corners;
  tilted[0] += QPointF(side * 0.12, side * 0.08);
  tilted[1] += QPointF(-side * 0.05, side * 0.15);
  return tilted;
}

// One scanner over a scripted camera, the way the check-in page holds it.
struct Rig {
  explicit Rig(CameraArbiter& arbiter, const Clock& clock,
               ScriptedFrameSource::StartOutcome outcome = ScriptedFrameSource::StartOutcome::starts,
               std::chrono::milliseconds startDelay = 0ms) {
    auto owned = std::make_unique<ScriptedFrameSource>(outcome, startDelay);
    source = owned.get();
    scanner = std::make_unique<CameraScannerService>(std::move(owned), arbiter, clock, fastTimings);
    codes = std::make_unique<QSignalSpy>(scanner.get(), &BarcodeScannerService::scannedCode);
  }

  QStringList published() const {
    QStringList texts;
    for (const QList<QVariant>& arguments : *codes) {
      texts.append(arguments.at(0).toString());
    }
    return texts;
  }

  // Waits until the scanner has taken this many more pictures, so at least that many less one were
  // decoded in full.
  bool waitForFramesTaken(int more) const {
    const int target = source->framesTaken() + more;
    return QTest::qWaitFor([&] { return source->framesTaken() >= target; }, 20000);
  }

  // Not owned: the scanner holds the source, so this pointer is valid only as long as the scanner
  // exists.
  ScriptedFrameSource* source = nullptr;
  std::unique_ptr<CameraScannerService> scanner;
  // Declared after the scanner and so destroyed before it.
  std::unique_ptr<QSignalSpy> codes;
};

QVideoFrame frameOf(const QString& text, QSize size = {640, 480}) {
  return videoFrameOf(qrScene(text, size, centredSquare(size, 300)));
}
} // namespace

class CameraScannerServiceTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Runs after each test, also after one that failed halfway. A handler set by a test refers to
  // that test's local list and must not outlive it.
  void cleanup() { setDetachedExceptionHandler({}); }

  void readsTheCodeInThePicture_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPolygonF>("corners");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("format");
    const int bgra = QVideoFrameFormat::Format_BGRA8888;
    for (const QSize size : {QSize(640, 480), QSize(1280, 720)}) {
      // The code's side is 0.6 of the frame's height, 288 or 432 dots, which leaves room to turn
      // it within the picture.
      const QPolygonF straight = centredSquare(size, size.height() * 0.6);
      const QByteArray label = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
      QTest::newRow(label + " straight") << size << straight << false << bgra;
      QTest::newRow(label + " turned 30°") << size << rotated(straight, 30) << false << bgra;
      QTest::newRow(label + " upside down") << size << rotated(straight, 180) << false << bgra;
      QTest::newRow(label + " at a slant") << size << skewed(straight) << false << bgra;
      QTest::newRow(label + " light on dark") << size << straight << true << bgra;
      QTest::newRow(label + " light on dark, turned and slanted")
          << size << skewed(rotated(straight, -20)) << true << bgra;
    }
    // Camera layouts, on a width whose rows are padded: the planar and semi-planar ones are read in
    // place, the packed ones' luma samples gathered from between the chroma.
    const QSize padded(1270, 714);
    const QPolygonF turned = rotated(centredSquare(padded, padded.height() * 0.6), 30);
    for (const auto& [name, format] : {std::pair{"NV12", QVideoFrameFormat::Format_NV12},
                                       std::pair{"YUV420P", QVideoFrameFormat::Format_YUV420P},
                                       std::pair{"YUYV", QVideoFrameFormat::Format_YUYV},
                                       std::pair{"UYVY", QVideoFrameFormat::Format_UYVY}}) {
      QTest::newRow(QByteArray(name) + " turned") << padded << turned << false << int(format);
      QTest::newRow(QByteArray(name) + " light on dark, turned") << padded << turned << true << int(format);
    }
  }

  void readsTheCodeInThePicture() {
    QFETCH(QSize, size);
    QFETCH(QPolygonF, corners);
    QFETCH(bool, inverted);
    QFETCH(int, format);
    CameraArbiter arbiter;
    ManualClock clock;
    Rig rig(arbiter, clock);
    const QVideoFrame frame =
        videoFrameOf(qrScene(ticket, size, corners, inverted), QVideoFrameFormat::PixelFormat(format));
    QVERIFY(frame.isValid());
    // The picture is in place before init, so the first frame taken already shows the code.
    rig.source->show(frame);

    rig.scanner->init();

    QTRY_COMPARE_WITH_TIMEOUT(rig.codes->size(), 1, 20000);
    QCOMPARE(rig.published(), QStringList{ticket});
  }

  void aPictureWithoutACodePublishesNothing() {
    CameraArbiter arbiter;
    ManualClock clock;
    Rig rig(arbiter, clock);
    QImage wall(1280, 720, QImage::Format_ARGB32);
    wall.fill(QColor(0x80, 0x90, 0xA0));
    rig.source->show(videoFrameOf(wall));
    rig.scanner->init();

    // That no code came means something only once pictures have really been looked at, hence the
    // wait for frames before the check.
    QVERIFY(rig.waitForFramesTaken(3));
    QVERIFY(rig.codes->isEmpty());
  }

  // The code is still in front of the camera after its result page closed.
  void theSameCodeIsLeftAloneForTheRepeatHold() {
    CameraArbiter arbiter;
    ManualClock clock;
    Rig rig(arbiter, clock);
    rig.source->show(frameOf(ticket));
    rig.scanner->init();
    QTRY_COMPARE_WITH_TIMEOUT(rig.codes->size(), 1, 20000);

    // One second short of the hold. New frames must be taken after the clock has moved, or the
    // unchanged count would prove nothing.
    clock.advance(9s);
    QVERIFY(rig.waitForFramesTaken(3));
    QCOMPARE(rig.codes->size(), 1);

    // Now ten seconds have passed since the code was published, so the same picture counts again.
    clock.advance(1s);
    QTRY_COMPARE_WITH_TIMEOUT(rig.codes->size(), 2, 20000);
    QCOMPARE(rig.published(), (QStringList{ticket, ticket}));
  }

  // The page starts a new scanner each time it is on top again; the code is still in front of it.
  void theNextScannerLeavesTheHandledCodeAloneForTheRestOfTheHold() {
    CameraArbiter arbiter;
    ManualClock clock;
    {
      // The inner block destroys the first scanner completely. The second is given nothing of it
      // but the same arbiter and clock.
      Rig first(arbiter, clock);
      first.source->show(frameOf(ticket));
      first.scanner->init();
      QTRY_COMPARE_WITH_TIMEOUT(first.codes->size(), 1, 20000);
      first.scanner->dispose();
    }
    clock.advance(6s);
    Rig next(arbiter, clock);
    next.source->show(frameOf(ticket));
    next.scanner->init();
    QVERIFY(next.waitForFramesTaken(3));
    QVERIFY(next.codes->isEmpty());

    // 6 s and 4 s make up the ten of the hold, counted from the first scanner's publication and
    // not from the start of the second.
    clock.advance(4s);
    QTRY_COMPARE_WITH_TIMEOUT(next.codes->size(), 1, 20000);
  }

  void anotherCodeIsPublishedAtOnceAndEndsTheHold() {
    CameraArbiter arbiter;
    ManualClock clock;
    Rig rig(arbiter, clock);
    const QString customer = QStringLiteral("CUS!1234");
    rig.source->show(frameOf(ticket));
    rig.scanner->init();
    QTRY_COMPARE_WITH_TIMEOUT(rig.codes->size(), 1, 20000);

    rig.source->show(frameOf(customer));
    QTRY_COMPARE_WITH_TIMEOUT(rig.codes->size(), 2, 20000);
    // The clock has not moved, yet the ticket is published again: the hold covers only the latest
    // code, and the customer's code has taken its place.
    rig.source->show(frameOf(ticket));
    QTRY_COMPARE_WITH_TIMEOUT(rig.codes->size(), 3, 20000);
    QCOMPARE(rig.published(), (QStringList{ticket, customer, ticket}));
  }

  void aDisposeDuringStartUpGivesTheCameraBack() {
    CameraArbiter arbiter;
    ManualClock clock;
    Rig slow(arbiter, clock, ScriptedFrameSource::StartOutcome::starts, 50ms);
    slow.source->show(frameOf(ticket));
    slow.scanner->init();
    // The start-up takes 50 ms, so the dispose falls into the middle of it. The source still
    // finishes starting, and the camera has to be given back after that.
    slow.scanner->dispose();

    QTRY_COMPARE(slow.source->startUpsFinished(), 1);
    QVERIFY(!slow.source->holdsCamera());
    QVERIFY(arbiter.isFree());

    // A second scanner on the same arbiter proves that the camera can really be used again.
    Rig next(arbiter, clock);
    next.source->show(frameOf(ticket));
    next.scanner->init();
    QTRY_COMPARE_WITH_TIMEOUT(next.codes->size(), 1, 20000);
    QVERIFY(slow.codes->isEmpty());
  }

  void oneScannerAtATimeHoldsTheCamera() {
    CameraArbiter arbiter;
    ManualClock clock;
    Rig first(arbiter, clock);
    Rig second(arbiter, clock);
    first.scanner->init();
    second.scanner->init();
    QTRY_VERIFY(first.source->holdsCamera());
    // The second scanner was refused by the arbiter and did not even begin to start its source.
    QCOMPARE(second.source->startUpsFinished(), 0);

    first.scanner->dispose();
    // Checked without waiting: dispose lets go of the camera before it returns.
    QVERIFY(!first.source->holdsCamera());
    // The second scanner still exists and was not disposed, but it must not stand in the way of
    // the third.
    Rig third(arbiter, clock);
    third.source->show(frameOf(ticket));
    third.scanner->init();
    QTRY_COMPARE_WITH_TIMEOUT(third.codes->size(), 1, 20000);
  }

  void aCameraThatDoesNotStartLeavesTheScannerSilent_data() {
    QTest::addColumn<ScriptedFrameSource::StartOutcome>("outcome");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("cameraFreeBeforeDispose");
    // Without a camera nothing is reported and the arbiter stays taken until dispose. A failed
    // start-up is reported once and frees the arbiter by itself.
    QTest::newRow("no camera") << ScriptedFrameSource::StartOutcome::noCamera << false << false;
    QTest::newRow("start-up fails") << ScriptedFrameSource::StartOutcome::fails << true << true;
  }

  void aCameraThatDoesNotStartLeavesTheScannerSilent() {
    QFETCH(ScriptedFrameSource::StartOutcome, outcome);
    QFETCH(bool, reported);
    QFETCH(bool, cameraFreeBeforeDispose);
    QStringList reports;
    // The message can be read only by throwing the stored exception again and catching it here.
    setDetachedExceptionHandler([&reports](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        reports.append(QString::fromUtf8(e.what()));
      }
    });
    CameraArbiter arbiter;
    ManualClock clock;
    Rig rig(arbiter, clock, outcome);
    rig.source->show(frameOf(ticket));

    rig.scanner->init();

    QTRY_COMPARE(rig.source->startUpsFinished(), 1);
    QCOMPARE(reports.size(), reported ? 1 : 0);
    if (reported) {
      QVERIFY(reports[0].contains(QStringLiteral("the device is busy")));
    }
    QCOMPARE(arbiter.isFree(), cameraFreeBeforeDispose);
    QCOMPARE(rig.source->framesTaken(), 0);
    rig.scanner->dispose();
    QVERIFY(arbiter.isFree());
    QVERIFY(rig.codes->isEmpty());
  }

  void aFailingCameraDisposesTheScanner() {
    CameraArbiter arbiter;
    ManualClock clock;
    Rig rig(arbiter, clock);
    rig.scanner->init();
    QTRY_VERIFY(rig.source->holdsCamera());

    rig.source->fail();

    // Checked right after the failure, with no turn of the event loop in between: the scanner
    // gives up the camera within the call.
    QVERIFY(!rig.source->holdsCamera());
    QVERIFY(arbiter.isFree());
    // Even when the device comes back, the disposed scanner looks at nothing more.
    rig.source->start();
    rig.source->show(frameOf(ticket));
    // The first start-up came from init, the second from the direct call to start above.
    QTRY_COMPARE(rig.source->startUpsFinished(), 2);
    // Twenty capture periods: no frame may be taken.
    QTest::qWait(20 * int(fastTimings.capturePeriod.count()));
    QCOMPARE(rig.source->framesTaken(), 0);
    QVERIFY(rig.codes->isEmpty());
  }
};

QTEST_GUILESS_MAIN(CameraScannerServiceTest)
#include "camera_scanner_service_test.moc"
