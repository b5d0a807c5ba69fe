#include "core/services/print/escpos_commands.h"

#include <QPainter>

namespace {

constexpr char kEsc = 0x1B;
constexpr char kGs = 0x1D;
constexpr int kStripe = 24; // dots per bit-image line in 24-dot mode

QByteArray command(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) {
    out.append(static_cast<char>(b));
  }
  return out;
}

// One ESC * 33 line: every column is three bytes, most significant bit at the top.
QByteArray stripe(const QImage& dots, int top) {
  const int width = dots.width();
  QByteArray line = command({kEsc, '*', 33, width & 0xFF, (width >> 8) & 0xFF});
  for (int x = 0; x < width; ++x) {
    for (int part = 0; part < 3; ++part) {
      int byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int y = top + part * 8 + bit;
        if (y < dots.height() && qGray(dots.pixel(x, y)) < 128) {
          byte |= 0x80 >> bit;
        }
      }
      line.append(static_cast<char>(byte));
    }
  }
  line.append('\n');
  return line;
}

} // namespace

QImage EscPosCommands::monochrome(const QImage& image) {
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, image);
  painter.end();
  return flat;
}

QByteArray EscPosCommands::receipt(const QImage& image) {
  const QImage dots = monochrome(image);
  QByteArray out = command({kEsc, '@'}); // initialise: default style
  out += command({kEsc, 't', 16});       // Latin-1 code page
  out += command({kEsc, 'd', 1});        // feed one line
  out += command({kEsc, 'a', 1});        // centred
  out += command({kEsc, '3', 0});        // no gap between image lines
  for (int top = 0; top < dots.height(); top += kStripe) {
    out += stripe(dots, top);
  }
  out += command({kEsc, '2'}); // default line spacing
  out += command({kEsc, 'a', 0});
  out += command({kEsc, 'd', 1});
  out += command({kGs, 'V', 0}); // full cut
  return out;
}
