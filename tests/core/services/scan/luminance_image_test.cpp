#include "core/services/scan/luminance_image.h"

#include <QTest>
#include <QVideoFrame>

#include <algorithm>
#include <optional>
#include <utility>

namespace {
using Format = QVideoFrameFormat::PixelFormat;
using Pattern = QList<QByteArray>;

// A 6 × 4 picture of one colour: every plane is its pattern of bytes repeated.
QVideoFrame uniformFrame(Format format, const Pattern& planes, QVideoFrameFormat::ColorRange range) {
  QVideoFrameFormat layout(QSize(6, 4), format);
  layout.setColorRange(range);
  QVideoFrame frame(layout);
  if (!frame.map(QVideoFrame::WriteOnly)) {
    return {};
  }
  for (int plane = 0; plane < frame.planeCount(); ++plane) {
    const QByteArray& pattern = planes.at(plane);
    for (int at = 0; at < frame.mappedBytes(plane); ++at) {
      frame.bits(plane)[at] = uchar(pattern.at(at % pattern.size()));
    }
  }
  frame.unmap();
  return frame;
}

// The darkest and the brightest pixel of the image.
std::pair<int, int> extremesOf(const LuminanceImage& image) {
  std::pair<int, int> extremes{255, 0};
  for (int y = 0; y < image.height(); ++y) {
    const auto [darkest, brightest] = std::minmax_element(image.row(y), image.row(y) + image.width());
    extremes = {std::min(extremes.first, int(*darkest)), std::max(extremes.second, int(*brightest))};
  }
  return extremes;
}

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray result;
  for (const int value : values) {
    result.append(char(value));
  }
  return result;
}
} // namespace

class LuminanceImageTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // (red + 2 × green + blue) / 4 of the colour, whatever the RGB layout: red 200, green 100, blue 40
  // give 110. Where the luma samples lie between others, they are the brightness, gathered without
  // the chroma: the packed Y'CbCr rows hold BT.601 red (82) and green (145), and 16-bit grey's high
  // byte is 110, its low one other.
  void isRedPlusTwiceGreenPlusBlueOverFourOrTheLuma_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<Pattern>("planes");
    QTest::addColumn<int>("expected");
    QTest::newRow("BGRA") << int(Format::Format_BGRA8888) << Pattern{bytes({40, 100, 200, 255})} << 110;
    QTest::newRow("RGBX") << int(Format::Format_RGBX8888) << Pattern{bytes({200, 100, 40, 0})} << 110;
    QTest::newRow("ARGB") << int(Format::Format_ARGB8888) << Pattern{bytes({255, 200, 100, 40})} << 110;
    QTest::newRow("XBGR") << int(Format::Format_XBGR8888) << Pattern{bytes({0, 40, 100, 200})} << 110;
    QTest::newRow("grey 16-bit") << int(Format::Format_Y16) << Pattern{bytes({0x12, 110})} << 110;
    QTest::newRow("YUYV red") << int(Format::Format_YUYV) << Pattern{bytes({82, 90, 82, 240})} << 82;
    QTest::newRow("UYVY green") << int(Format::Format_UYVY) << Pattern{bytes({54, 145, 34, 145})} << 145;
  }

  void isRedPlusTwiceGreenPlusBlueOverFourOrTheLuma() {
    QFETCH(int, format);
    QFETCH(Pattern, planes);
    QFETCH(int, expected);
    const QVideoFrame frame = uniformFrame(Format(format), planes, QVideoFrameFormat::ColorRange_Video);
    QVERIFY(frame.isValid());

    const LuminanceImage image = luminanceOf(frame);

    QCOMPARE(image.width(), 6);
    QCOMPARE(image.height(), 4);
    QCOMPARE(image.rowStride(), 6);
    const auto [darkest, brightest] = extremesOf(image);
    QVERIFY2(std::abs(darkest - expected) <= 1 && std::abs(brightest - expected) <= 1,
             qPrintable(QStringLiteral("%1..%2").arg(darkest).arg(brightest)));
  }

  // The luma plane is the picture's brightness: it is read where it lies, padding and all, and stays
  // readable after the caller let go of the frame. The rows hold the Y'CbCr colours above.
  void aLumaPlaneIsLentAsItIs_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<Pattern>("planes");
    QTest::addColumn<int>("expected");
    QTest::newRow("grey") << int(Format::Format_Y8) << Pattern{bytes({110})} << 110;
    QTest::newRow("YUV420P white") << int(Format::Format_YUV420P)
                                   << Pattern{bytes({235}), bytes({128}), bytes({128})} << 235;
    QTest::newRow("YV12 red") << int(Format::Format_YV12) << Pattern{bytes({82}), bytes({240}), bytes({90})}
                              << 82;
    QTest::newRow("NV12 green") << int(Format::Format_NV12) << Pattern{bytes({145}), bytes({54, 34})} << 145;
    QTest::newRow("NV21 red") << int(Format::Format_NV21) << Pattern{bytes({82}), bytes({240, 90})} << 82;
    QTest::newRow("YUV422P red") << int(Format::Format_YUV422P)
                                 << Pattern{bytes({82}), bytes({90}), bytes({240})} << 82;
  }

  void aLumaPlaneIsLentAsItIs() {
    QFETCH(int, format);
    QFETCH(Pattern, planes);
    QFETCH(int, expected);
    std::optional<QVideoFrame> frame =
        uniformFrame(Format(format), planes, QVideoFrameFormat::ColorRange_Video);
    QVERIFY(frame->map(QVideoFrame::ReadOnly));
    const uchar* plane = frame->bits(0);
    const int bytesPerLine = frame->bytesPerLine(0);
    frame->unmap();
    // Rows padded beyond the width show that the stride is kept.
    QVERIFY(bytesPerLine > 6);

    const LuminanceImage image = luminanceOf(*frame);
    frame.reset();

    QCOMPARE(image.width(), 6);
    QCOMPARE(image.height(), 4);
    QCOMPARE(image.row(0), plane);
    QCOMPARE(image.rowStride(), bytesPerLine);
    QCOMPARE(extremesOf(image), std::make_pair(expected, expected));
  }

  void anEmptyFrameGivesAnEmptyImage() { QVERIFY(luminanceOf(QVideoFrame()).isEmpty()); }
};

QTEST_GUILESS_MAIN(LuminanceImageTest)
#include "luminance_image_test.moc"
