/*
 * Fills an image with the colour and encodes it as PNG into a byte array through an in-memory
 * buffer.
 */
#include "support/png_bytes.h"

#include <QBuffer>
#include <QImage>

QByteArray pngOf(const QColor& color, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}
