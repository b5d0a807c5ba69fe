/*
 * Draws QR codes into camera-like scenes and converts images to video frames. qrScene warps the
 * code onto four corners; videoFrameOf then copies the picture as BGRA, or writes its grey values
 * as luma into a Y'CbCr layout that lumaPlacementOf knows. Frames are filled while mapped for
 * writing and unmapped before they are returned; a failed mapping gives an invalid frame.
 */
#include "support/qr_frames.h"

#include <QPainter>
#include <QTransform>

#include <cstring>
#include <optional>

namespace {
using Format = QVideoFrameFormat::PixelFormat;

// Where the luma samples of a layout sit in its first plane: the first one's byte and the distance
// between them.
struct LumaPlacement {
  int offset;
  int step;
};

std::optional<LumaPlacement> lumaPlacementOf(Format format) {
  switch (format) {
  case Format::Format_YUV420P:
  case Format::Format_YV12:
  case Format::Format_YUV422P:
  case Format::Format_NV12:
  case Format::Format_NV21:
    return LumaPlacement{0, 1};
  // Packed layouts alternate luma and chroma: YUYV has luma at bytes 0, 2, 4 and UYVY at 1, 3, 5.
  case Format::Format_YUYV:
    return LumaPlacement{0, 2};
  case Format::Format_UYVY:
    return LumaPlacement{1, 2};
  default:
    return std::nullopt;
  }
}

QVideoFrame greyYuvFrameOf(const QImage& image, Format format, LumaPlacement luma) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  QVideoFrame frame(QVideoFrameFormat(grey.size(), format));
  if (!frame.map(QVideoFrame::WriteOnly)) {
    return {};
  }
  for (int plane = 0; plane < frame.planeCount(); ++plane) {
    // 128 is neutral chroma. Filling every plane whole spares the loop below from knowing where
    // chroma sits; it overwrites just the luma bytes.
    std::memset(frame.bits(plane), 128, std::size_t(frame.mappedBytes(plane)));
  }
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* source = grey.constScanLine(y);
    // Rows are found by the frame's own stride, which can be larger than the picture's width.
    uchar* target = frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0) + luma.offset;
    for (int x = 0; x < grey.width(); ++x) {
      // Squeezes full-range grey into studio range: 0 becomes 16, 128 becomes 125 and 255 becomes
      // 235.
      target[x * luma.step] = uchar(16 + source[x] * 219 / 255);
    }
  }
  frame.unmap();
  return frame;
}
} // namespace

QImage qrScene(const QString& text, QSize frameSize, const QPolygonF& corners, bool inverted) {
  const QImage code = qrCodeImage(text);
  QImage scene(frameSize, QImage::Format_ARGB32);
  scene.fill(QColor(0xD8, 0xD8, 0xD8));
  QTransform placement;
  // A polygon made from a rectangle is closed with a fifth point, while the mapping takes exactly
  // four. Corners that allow no mapping leave the plain ground without a code.
  if (QTransform::quadToQuad(QPolygonF(QRectF(code.rect())).mid(0, 4), corners, placement)) {
    QPainter painter(&scene);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(placement);
    painter.drawImage(0, 0, code);
  }
  if (inverted) {
    // Inverts the ground as well, so 0xD8 grey turns into 0x27.
    scene.invertPixels();
  }
  return scene;
}

QVideoFrame videoFrameOf(const QImage& image) {
  const QImage source = image.convertToFormat(QImage::Format_ARGB32);
  QVideoFrame frame(
      QVideoFrameFormat(source.size(), QVideoFrameFormat::pixelFormatFromImageFormat(source.format())));
  if (!frame.map(QVideoFrame::WriteOnly)) {
    return {};
  }
  const auto rowBytes = std::size_t(source.width()) * 4;
  for (int y = 0; y < source.height(); ++y) {
    // Copies row by row because the image and the frame may pad their rows differently.
    std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), source.constScanLine(y), rowBytes);
  }
  frame.unmap();
  return frame;
}

QVideoFrame videoFrameOf(const QImage& image, QVideoFrameFormat::PixelFormat format) {
  if (format == Format::Format_BGRA8888) {
    return videoFrameOf(image);
  }
  const std::optional<LumaPlacement> luma = lumaPlacementOf(format);
  return luma ? greyYuvFrameOf(image, format, *luma) : QVideoFrame();
}
