// Encodes the text as a QR matrix and paints each dark module as a black square on a white image,
// leaving the quiet zone around it.
#define ZX_USE_UTF8 1

#include "support/qr_code_image.h"

#include <QPainter>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

QImage qrCodeImage(const QString& text, int moduleSize) {
  // With no margin and no requested size the matrix has one cell per module, so all scaling
  // happens below.
  const ZXing::BitMatrix modules = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                       .setEncoding(ZXing::CharacterSet::UTF8)
                                       .setMargin(0)
                                       .encode(text.toStdString(), 0, 0);
  constexpr int quietZone = 4;
  // The smallest code has 21 modules: (21 + 8) * 6 gives a side of 174 pixels.
  const int side = (modules.width() + 2 * quietZone) * moduleSize;
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int y = 0; y < modules.height(); ++y) {
    for (int x = 0; x < modules.width(); ++x) {
      if (modules.get(x, y)) {
        painter.fillRect((x + quietZone) * moduleSize, (y + quietZone) * moduleSize, moduleSize, moduleSize,
                         Qt::black);
      }
    }
  }
  return image;
}
