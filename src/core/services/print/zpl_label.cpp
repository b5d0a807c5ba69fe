/*
 * Packs the monochrome image into rows of whole bytes and writes them as hexadecimal text in a ZPL
 * graphic field.
 */
#include "core/services/print/zpl_label.h"

#include "core/services/print/escpos_commands.h"

QByteArray ZplLabel::fromImage(const QImage& image) {
  const QImage dots = EscPosCommands::monochrome(image);
  // Rounded up to whole bytes: 10 dots take (10 + 7) / 8 = 2 bytes.
  const int rowBytes = (dots.width() + 7) / 8;
  QByteArray bits;
  bits.reserve(rowBytes * dots.height());
  for (int y = 0; y < dots.height(); ++y) {
    for (int column = 0; column < rowBytes; ++column) {
      int byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = column * 8 + bit;
        // The leftmost dot is the highest bit, and dark dots set it; padding bits past the right
        // edge stay 0.
        if (x < dots.width() && qGray(dots.pixel(x, y)) < 128) {
          byte |= 0x80 >> bit;
        }
      }
      bits.append(static_cast<char>(byte));
    }
  }
  const QByteArray total = QByteArray::number(bits.size());
  return "^XA^FO0,0^GFA," + total + ',' + total + ',' + QByteArray::number(rowBytes) + ',' +
         bits.toHex().toUpper() + "^FS^XZ";
}
