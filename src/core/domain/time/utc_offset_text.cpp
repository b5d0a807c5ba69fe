/*
 * Builds the text from the absolute value, so the sign is written once: -12600 s is 210 minutes,
 * giving "-03:30".
 */
#include "core/domain/time/utc_offset_text.h"

#include <cstdlib>

QString utcOffsetText(int offsetSeconds) {
  const int minutes = std::abs(offsetSeconds) / 60;
  return QStringLiteral("%1%2:%3")
      .arg(QChar(offsetSeconds < 0 ? u'-' : u'+'))
      .arg(minutes / 60, 2, 10, QChar(u'0'))
      .arg(minutes % 60, 2, 10, QChar(u'0'));
}
