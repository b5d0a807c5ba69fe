// Before any ZXing header: results as UTF-8 std::string.
#define ZX_USE_UTF8 1

#include "core/services/scan/qr_code_reader.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace {
std::optional<QString> readOnce(const std::uint8_t* pixels, int width, int height) {
  static const ZXing::DecodeHints hints =
      ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setBinarizer(ZXing::Binarizer::LocalAverage);
  const ZXing::Result result = ZXing::ReadBarcode(ZXing::ImageView(pixels, width, height, ZXing::ImageFormat::Lum), hints);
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
  if (auto text = readOnce(image.pixels.data(), image.width, image.height)) {
    return text;
  }
  // This ZXing finds dark modules on a light ground only.
  std::vector<std::uint8_t> inverted(image.pixels.size());
  std::transform(image.pixels.begin(), image.pixels.end(), inverted.begin(),
                 [](std::uint8_t value) { return static_cast<std::uint8_t>(255 - value); });
  return readOnce(inverted.data(), image.width, image.height);
}
