// Grabs the widget as an image and lets ZXing look for a QR code in it.
#define ZX_USE_UTF8 1

#include "support/qr_reading.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <ZXing/ReadBarcode.h>

QString decodedQrText(QWidget& widget) {
  // One grey byte per pixel matches the Lum format below. The view borrows these pixels, and rows
  // may be padded, hence the explicit stride.
  const QImage grey = widget.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
  const ZXing::Result result =
      ZXing::ReadBarcode(ZXing::ImageView(grey.constBits(), grey.width(), grey.height(),
                                          ZXing::ImageFormat::Lum, grey.bytesPerLine()),
                         ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
  return result.isValid() ? QString::fromStdString(result.text()) : QString();
}
