/*
 * Turns a system id such as "Europe/Kiev" into "Europe/Kyiv".
 */
#include "core/domain/time/local_time_zone_name.h"

#include <QTimeZone>

QString getLocalTimezoneName() {
  return QString::fromUtf8(QTimeZone::systemTimeZoneId())
      .replace(QStringLiteral("Kiev"), QStringLiteral("Kyiv"));
}
