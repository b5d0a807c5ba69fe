// Before any ZXing header: results as UTF-8 std::string.
#define ZX_USE_UTF8 1

#include "core/services/scan/qr_code_reader.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace {
// Runs a single ZXing pass. The view points at the image's rows without owning them, and the
// stride goes along because a lent camera plane may pad its rows beyond the width.
std::optional<QString> readOnce(const LuminanceImage& image) {
  // Built at the first call and reused by later ones.
  static const ZXing::DecodeHints hints = ZXing::DecodeHints()
                                              .setFormats(ZXing::BarcodeFormat::QRCode)
                                              .setBinarizer(ZXing::Binarizer::LocalAverage);
  const ZXing::Result result =
      ZXing::ReadBarcode(ZXing::ImageView(image.row(0), image.width(), image.height(),
                                          ZXing::ImageFormat::Lum, image.rowStride()),
                         hints);
  if (!result.isValid()) {
    return std::nullopt;
  }
  return QString::fromStdString(result.text());
}
} // namespace

std::optional<QString> readQrCode(const LuminanceImage& image) {
  if (image.isEmpty()) {
    return std::nullopt;
  }
  // The negative costs a full copy and a second pass, so it is made only when the picture as it
  // stands gives no result.
  if (auto text = readOnce(image)) {
    return text;
  }
  // This ZXing finds dark modules on a light ground only.
  LuminanceImage inverted = LuminanceImage::blank(image.width(), image.height());
  // Row by row, since the two images may differ in stride. A value of 200 becomes 55, and 0
  // becomes 255.
  for (int y = 0; y < image.height(); ++y) {
    std::transform(image.row(y), image.row(y) + image.width(), inverted.mutableRow(y),
                   [](std::uint8_t value) { return static_cast<std::uint8_t>(255 - value); });
  }
  return readOnce(inverted);
}
