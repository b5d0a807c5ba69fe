/*
 * Adds one fixed offset to each upper-cased code point, which moves A to Z onto U+1F1E6 to
 * U+1F1FF.
 */
#include "iso_2_emoji_flag/iso_2_emoji_flag.h"

#include <QList>

namespace {
constexpr char32_t kRegionalIndicatorShift = 0x1F1A5;
} // namespace

QString iso2EmojiFlag(const QString& isoCode) {
  QString flag;
  for (const char32_t character : isoCode.toUpper().toUcs4()) {
    const char32_t shifted = character + kRegionalIndicatorShift;
    // The shifted letters lie above U+FFFF, so each takes two QChars.
    flag.append(QString::fromUcs4(&shifted, 1));
  }
  return flag;
}
