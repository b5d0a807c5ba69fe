/*
 * Reads the system time once, in UTC, as the clock's starting instant.
 */
#include "support/manual_clock.h"

#include "core/domain/time/date_time.h"

#include <QDateTime>

std::unique_ptr<ManualClock> clockStoppedNow() {
  return std::make_unique<ManualClock>(DateTime::fromQDateTime(QDateTime::currentDateTimeUtc()).instant());
}
