#include "support/qr_frames.h"

#include <QPainter>
#include <QTransform>

#include <cstring>

QImage qrScene(const QString& text, QSize frameSize, const QPolygonF& corners, bool inverted) {
  const QImage code = qrCodeImage(text);
  QImage scene(frameSize, QImage::Format_ARGB32);
  scene.fill(QColor(0xD8, 0xD8, 0xD8));
  QTransform placement;
  if (QTransform::quadToQuad(QPolygonF(QRectF(code.rect())).mid(0, 4), corners, placement)) {
    QPainter painter(&scene);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(placement);
    painter.drawImage(0, 0, code);
  }
  if (inverted) {
    scene.invertPixels();
  }
  return scene;
}

QVideoFrame videoFrameOf(const QImage& image) {
  const QImage source = image.convertToFormat(QImage::Format_ARGB32);
  QVideoFrame frame(QVideoFrameFormat(source.size(), QVideoFrameFormat::pixelFormatFromImageFormat(source.format())));
  if (!frame.map(QVideoFrame::WriteOnly)) {
    return {};
  }
  const auto rowBytes = std::size_t(source.width()) * 4;
  for (int y = 0; y < source.height(); ++y) {
    std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), source.constScanLine(y), rowBytes);
  }
  frame.unmap();
  return frame;
}
