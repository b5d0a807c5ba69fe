#define ZX_USE_UTF8 1

#include "support/qr_frames.h"

#include <QPainter>
#include <QTransform>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstring>

QImage qrCodeImage(const QString& text, int moduleSize) {
  const ZXing::BitMatrix modules =
      ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setEncoding(ZXing::CharacterSet::UTF8).setMargin(0).encode(text.toStdString(), 0, 0);
  constexpr int quietZone = 4;
  const int side = (modules.width() + 2 * quietZone) * moduleSize;
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int y = 0; y < modules.height(); ++y) {
    for (int x = 0; x < modules.width(); ++x) {
      if (modules.get(x, y)) {
        painter.fillRect((x + quietZone) * moduleSize, (y + quietZone) * moduleSize, moduleSize, moduleSize, Qt::black);
      }
    }
  }
  return image;
}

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
