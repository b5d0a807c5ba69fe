// How much the camera scanner adds to ZXing's own decoding of a 1280 × 720 picture, and how long the
// UI thread is held up while the scanner decodes at its capture period.
#define ZX_USE_UTF8 1

#include "core/foundation/clock.h"
#include "core/services/scan/camera_scanner_service.h"
#include "core/services/scan/luminance_image.h"
#include "core/services/scan/qr_code_reader.h"

#include "support/qr_frames.h"
#include "support/scripted_frame_source.h"

#include <QCameraDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {
// 40 measured rounds put the median at index 20 of the sorted times. A window of 5 s holds up to
// about 5000 ticks of 1 ms, so the slowest 1 % is still some 50 gaps.
constexpr int rounds = 40;
constexpr auto stallWindow = 5s;

using Format = QVideoFrameFormat::PixelFormat;

// The pixel formats of every format of every camera attached, and whether one is; without one, the
// formats cameras commonly deliver.
std::pair<QList<Format>, bool> cameraFormats() {
  // A camera lists one format per resolution and frame rate, so the same pixel format comes up
  // many times; the check keeps each once, in the order first met.
  QList<Format> formats;
  for (const QCameraDevice& camera : QMediaDevices::videoInputs()) {
    for (const QCameraFormat& format : camera.videoFormats()) {
      if (!formats.contains(format.pixelFormat())) {
        formats.append(format.pixelFormat());
      }
    }
  }
  if (!formats.isEmpty()) {
    return {formats, true};
  }
  return {{Format::Format_NV12, Format::Format_YUV420P, Format::Format_YUYV, Format::Format_BGRA8888}, false};
}

QString nameOf(Format format) {
  return QVideoFrameFormat::pixelFormatToString(format).remove(QStringLiteral("Format_"));
}

// Sorts the caller's vector in place and must not get an empty one. An even count is not averaged:
// of 40 values it takes the upper of the two middle ones.
double medianMs(std::vector<qint64>& nanoseconds) {
  std::sort(nanoseconds.begin(), nanoseconds.end());
  return double(nanoseconds[nanoseconds.size() / 2]) / 1e6;
}

// Ends the whole process when decode() returns false, so a failed read can't enter the table as a
// fast time. Whatever the callback does counts, including its comparison with the expected text.
qint64 timed(const std::function<bool()>& decode) {
  QElapsedTimer clock;
  clock.start();
  if (!decode()) {
    std::fprintf(stderr, "the code was not read\n");
    std::exit(1);
  }
  return clock.nsecsElapsed();
}

struct Stall {
  double longestMs;
  double p99Ms;
};

// How long the event loop went without running a 1 ms timer, beyond that 1 ms: the longest gap, and
// the gap that 99 % of them stay under (a busy machine's scheduler shows in the longest one).
Stall measureStall(QCoreApplication& application) {
  // The probe is declared after the clock and the vector its handler writes to, so it is destroyed
  // before them.
  QElapsedTimer sinceLast;
  std::vector<qint64> gaps;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(1);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    gaps.push_back(sinceLast.nsecsElapsed());
    sinceLast.restart();
  });
  QTimer::singleShot(stallWindow, &application, &QCoreApplication::quit);
  probe.start();
  // The clock has to run before the first timeout reads it, and the quit timer is already armed by
  // then, so exec() returns after the window.
  sinceLast.start();
  application.exec();
  std::sort(gaps.begin(), gaps.end());
  // Takes the tick's own 1 ms off and stops at zero: a gap of 4.5 ms counts as 3.5 ms, one of 0.9
  // ms as 0. With 4000 gaps the percentile is index 3960, which leaves 39 longer ones out.
  auto beyondTick = [](qint64 gap) { return std::max(0.0, double(gap) / 1e6 - 1.0); };
  return Stall{beyondTick(gaps.back()), beyondTick(gaps[gaps.size() * 99 / 100])};
}
} // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QString text = QStringLiteral("!TIX-7Q2M-9F4C-2210");
  const QSize size(1280, 720);
  QTransform tilt;
  // Qt applies the last call first: the centre moves to the origin, the picture turns by 12
  // degrees, and the centre moves back. The 440-pixel square is centred on 640, 360, so it turns
  // in place. A polygon made from a rectangle repeats its first corner as a fifth point, which
  // mid(0, 4) drops.
  tilt.translate(640, 360).rotate(12).translate(-640, -360);
  const QImage scene = qrScene(text, size, tilt.map(QPolygonF(QRectF(420, 140, 440, 440)).mid(0, 4)));
  const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode);

  const auto [formats, fromCamera] = cameraFormats();
  std::printf("decode of one 1280x720 frame with a QR code, median of %d, per pixel format %s:\n", rounds,
              fromCamera ? "the camera offers" : "cameras commonly offer (no camera here)");
  std::printf("  %-10s %12s %12s %12s %7s\n", "format", "scanner ms", "brightness", "bare ZXing", "ratio");
  for (const Format format : formats) {
    const QVideoFrame frame = videoFrameOf(scene, format);
    if (!frame.isValid()) {
      std::printf("  %-10s (no test picture in this layout)\n", qPrintable(nameOf(format)));
      continue;
    }
    // The baseline reads the same brightness the scanner reads, as ZXing is handed it.
    const LuminanceImage luminance = luminanceOf(frame);
    // The view only points into the luminance image, which therefore has to outlive the rounds
    // below.
    const ZXing::ImageView view(luminance.row(0), luminance.width(), luminance.height(),
                                ZXing::ImageFormat::Lum, luminance.rowStride());
    std::vector<qint64> scannerPath;
    std::vector<qint64> brightness;
    std::vector<qint64> bare;
    // Runs 43 rounds and keeps 40. The three timings alternate within a round, so a slow spell of
    // the machine falls on all of them alike.
    for (int round = 0; round < rounds + 3; ++round) {
      // This time includes the brightness conversion, while the bare decode starts from a view
      // made beforehand. The ratio thus shows the conversion as overhead: 6.3 ms against 6.0 ms
      // gives 1.05.
      const qint64 ours = timed([&] { return readQrCode(luminanceOf(frame)) == text; });
      const qint64 theirs =
          timed([&] { return ZXing::ReadBarcode(view, hints).text() == text.toStdString(); });
      const qint64 conversion = timed([&] { return !luminanceOf(frame).isEmpty(); });
      if (round >= 3) { // the first rounds warm the caches
        scannerPath.push_back(ours);
        brightness.push_back(conversion);
        bare.push_back(theirs);
      }
    }
    const double oursMs = medianMs(scannerPath);
    const double bareMs = medianMs(bare);
    std::printf("  %-10s %12.2f %12.2f %12.2f %7.2f\n", qPrintable(nameOf(format)), oursMs,
                medianMs(brightness), bareMs, oursMs / bareMs);
  }
  std::printf("  (aim: ratio <= 1.05 for Y'CbCr frames, whose luma samples are the brightness)\n");

  const QVideoFrame frame = videoFrameOf(scene);
  // Measured before the scanner exists, so that the later figures can be read against the event
  // loop's own jitter.
  const Stall idle = measureStall(application);
  SystemClock clock;
  CameraArbiter arbiter;
  auto owned = std::make_unique<ScriptedFrameSource>();
  // The scanner takes over the source, so this plain pointer is kept for the frame count and holds
  // only while the scanner lives. The clock and the arbiter are declared earlier and so outlive
  // the scanner.
  ScriptedFrameSource* source = owned.get();
  source->show(frame);
  CameraScannerService scanner(std::move(owned), arbiter, clock, CameraScannerTimings{});
  scanner.init();
  const Stall scanning = measureStall(application);
  std::printf("UI thread's stalls over %lld s (longest, 99th percentile):\n",
              static_cast<long long>(stallWindow.count()));
  std::printf("  idle event loop (baseline):          %6.2f ms, %5.2f ms\n", idle.longestMs, idle.p99Ms);
  std::printf("  scanner decoding every 200 ms:       %6.2f ms, %5.2f ms (%d frames decoded; aim < 4 ms)\n",
              scanning.longestMs, scanning.p99Ms, source->framesTaken());
  return 0;
}
