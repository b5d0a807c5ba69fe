/*
 * Reads colour texts into QColor and sets opacity on colours. The text is first brought to bare
 * hexadecimal digits, then parsed strictly, and an absent or unreadable one yields the caller's
 * fallback.
 */
#include "ui/theming/color_from_string.h"

#include <algorithm>
#include <cmath>

namespace {

std::optional<quint64> parseHexDigits(QStringView digits) {
  // 16 digits fill 64 bits; more do not fit and are no number.
  if (digits.isEmpty() || digits.size() > 16) {
    return std::nullopt;
  }
  quint64 value = 0;
  for (const QChar c : digits) {
    const char16_t u = c.unicode();
    int digit = -1;
    if (u >= u'0' && u <= u'9') {
      digit = u - u'0';
    } else if (u >= u'a' && u <= u'f') {
      digit = u - u'a' + 10;
    } else if (u >= u'A' && u <= u'F') {
      digit = u - u'A' + 10;
    }
    if (digit < 0) {
      return std::nullopt;
    }
    // Each digit adds four bits; the length check above keeps the shift from losing any.
    value = (value << 4) | static_cast<quint64>(digit);
  }
  return value;
}

} // namespace

std::optional<QColor> colorFromString(const std::optional<QString>& hex, std::optional<QColor> fallback) {
  if (!hex) {
    return fallback;
  }
  QString text = *hex;
  // Six digits, or seven characters with the "#", get an opaque alpha in front: "#1A2B3C" becomes
  // "ff#1A2B3C", then "ff1A2B3C" once the "#" is cut out.
  if (text.size() == 6 || text.size() == 7) {
    text.prepend(QStringLiteral("ff"));
  }
  const qsizetype hash = text.indexOf(u'#');
  if (hash >= 0) {
    text.remove(hash, 1);
  }
  const std::optional<quint64> value = parseHexDigits(text);
  if (!value) {
    return fallback;
  }
  // A colour keeps the low 32 bits: alpha, red, green, blue.
  return QColor::fromRgba(static_cast<QRgb>(*value & 0xFFFFFFFFu));
}

QColor applyOpacity(const QColor& color, double x) {
  QColor result = color;
  // NaN is caught first because clamp would let it through to the rounding. An x of 0.5 gives
  // 127.5, rounded to alpha 128.
  const double clamped = std::isnan(x) ? 0.0 : std::clamp(x, 0.0, 1.0);
  result.setAlpha(static_cast<int>(std::lround(clamped * 255)));
  return result;
}
