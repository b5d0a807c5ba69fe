/*
 * Puts a blank mid-text; an empty text becomes that blank alone.
 */
#include "ui/utilities/string_utils.h"

QString splitMiddle(const QString& text) {
  const qsizetype half = text.size() / 2;
  return text.left(half) + u' ' + text.mid(half);
}
