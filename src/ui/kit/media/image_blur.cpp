/*
 * Approximates a Gaussian blur by running box blurs over the rows and then the columns of a
 * premultiplied copy. blurred() asks boxRadii() for the pass widths and hands blurLine() one row
 * or column at a time, with a shared scratch buffer. blurLine() keeps a running sum of the window
 * instead of adding it up anew for each pixel.
 */
#include "ui/kit/media/image_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kPasses = 3;

// The radii of three box blurs whose sum has the Gaussian's variance.
std::array<int, kPasses> boxRadii(qreal sigma) {
  // Sigma 2 gives sqrt(17), about 4.12; the floor 4 is even and drops to 3, so the boxes are 3 or
  // 5 wide. lowerCount is 1.5 and rounds to 2, which yields the radii 1, 1 and 2.
  const qreal ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) {
    --lower;
  }
  const int upper = lower + 2;
  const qreal lowerCount =
      (12 * sigma * sigma - kPasses * lower * lower - 4 * kPasses * lower - 3 * kPasses) / (-4 * lower - 4);
  const int lowers = static_cast<int>(std::round(lowerCount));
  std::array<int, kPasses> radii{};
  for (int pass = 0; pass < kPasses; ++pass) {
    radii[pass] = ((pass < lowers ? lower : upper) - 1) / 2;
  }
  return radii;
}

// One box blur along a line of `count` pixels `stride` apart, edges extended.
void blurLine(QRgb* line, int count, int stride, int radius, std::vector<QRgb>& scratch) {
  scratch.resize(static_cast<size_t>(count));
  // The line is overwritten from its start while the window still needs the old pixels behind i,
  // so reads go to this copy.
  for (int i = 0; i < count; ++i) {
    scratch[static_cast<size_t>(i)] = line[i * stride];
  }
  const auto at = [&scratch, count](int i) {
    return scratch[static_cast<size_t>(std::clamp(i, 0, count - 1))];
  };
  std::array<int, 4> sums{};
  const auto add = [&sums](QRgb pixel, int sign) {
    sums[0] += sign * qAlpha(pixel);
    sums[1] += sign * qRed(pixel);
    sums[2] += sign * qGreen(pixel);
    sums[3] += sign * qBlue(pixel);
  };
  for (int i = -radius; i <= radius; ++i) {
    add(at(i), 1);
  }
  const int width = 2 * radius + 1;
  for (int i = 0; i < count; ++i) {
    line[i * stride] = qRgba(sums[1] / width, sums[2] / width, sums[3] / width, sums[0] / width);
    add(at(i + radius + 1), 1);
    add(at(i - radius), -1);
  }
}

} // namespace

QImage blurred(const QImage& image, qreal sigma) {
  if (image.isNull() || sigma <= 0) {
    return image;
  }
  // Premultiplied, so that transparent pixels do not darken their neighbours.
  QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // bits() detaches, so a caller's image that already has this format stays unchanged.
  auto* pixels = reinterpret_cast<QRgb*>(result.bits());
  const int rowLength = static_cast<int>(result.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)));
  std::vector<QRgb> scratch;
  for (const int radius : boxRadii(sigma)) {
    if (radius <= 0) {
      continue;
    }
    for (int y = 0; y < result.height(); ++y) {
      blurLine(pixels + y * rowLength, result.width(), 1, radius, scratch);
    }
    for (int x = 0; x < result.width(); ++x) {
      blurLine(pixels + x, result.height(), rowLength, radius, scratch);
    }
  }
  return result;
}
