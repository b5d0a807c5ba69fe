#include "support/drawn_links.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Glyphs are smoothed at their edges: only their cores have the colour itself.
constexpr int kTolerance = 48;
// Wider than a space between two words of one link, narrower than the separator between two links.
constexpr int kLinkGap = 14;
// A line of text is at most this high; a taller run of the colour is a shape.
constexpr int kLineHeight = 48;
// Text and its underline cover little of their box; a filled shape covers most of it.
constexpr double kMostFilled = 0.6;

bool hasColour(QRgb pixel, const QColor& colour) {
  return std::abs(qRed(pixel) - colour.red()) <= kTolerance &&
         std::abs(qGreen(pixel) - colour.green()) <= kTolerance &&
         std::abs(qBlue(pixel) - colour.blue()) <= kTolerance;
}

} // namespace

QList<QRect> drawnLinks(const QImage& screen, const QRect& area, const QColor& colour) {
  const QImage image = screen.copy(area).convertToFormat(QImage::Format_RGB32);
  QList<QRect> links;
  int y = 0;
  while (y < image.height()) {
    // A band: consecutive rows that hold the colour.
    auto rowHas = [&](int row) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
      return std::any_of(line, line + image.width(), [&](QRgb pixel) { return hasColour(pixel, colour); });
    };
    if (!rowHas(y)) {
      ++y;
      continue;
    }
    const int top = y;
    while (y < image.height() && rowHas(y)) {
      ++y;
    }
    const int height = y - top;
    if (height > kLineHeight) {
      continue;
    }
    // Its runs along the line, parted by wide gaps.
    QList<int> counts(image.width(), 0);
    for (int row = top; row < y; ++row) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
      for (int x = 0; x < image.width(); ++x) {
        counts[x] += hasColour(line[x], colour) ? 1 : 0;
      }
    }
    int x = 0;
    while (x < image.width()) {
      if (counts[x] == 0) {
        ++x;
        continue;
      }
      const int left = x;
      int right = x;
      int filled = 0;
      while (x < image.width() && x - right <= kLinkGap) {
        if (counts[x] > 0) {
          right = x;
          filled += counts[x];
        }
        ++x;
      }
      const QRect run(left, top, right - left + 1, height);
      if (filled < kMostFilled * run.width() * run.height()) {
        links.append(run.translated(area.topLeft()));
      }
    }
  }
  return links;
}
