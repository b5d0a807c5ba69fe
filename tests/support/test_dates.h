#pragma once

#include "core/domain/time/date_time.h"
#include "core/domain/time/zoned_date_time.h"

#include <QString>
#include <QTimeZone>

// The instant of an ISO text that a test writes itself; a typo ends the test program.
inline DateTime at(const QString& iso) {
  const auto parsed = DateTime::parse(iso);
  if (!parsed) {
    qFatal("bad test date %s", qPrintable(iso));
  }
  return *parsed;
}

inline ZonedDateTime inZone(const QString& iso, const char* zone) {
  return ZonedDateTime(at(iso).instant(), QTimeZone(zone));
}
