#include "state/resource/availability_refresh_schedule.h"

#include <QDateTime>

#include <algorithm>

namespace {

std::chrono::microseconds remainder(std::chrono::microseconds value, std::chrono::microseconds divisor) {
  return ((value % divisor) + divisor) % divisor;
}

std::chrono::seconds offsetAt(TimePoint instant, const QTimeZone& zone) {
  const auto msecs = std::chrono::floor<std::chrono::milliseconds>(instant.time_since_epoch()).count();
  return std::chrono::seconds(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc())));
}

} // namespace

TimePoint nextAvailabilityRefresh(TimePoint armedAt, std::chrono::microseconds interval,
                                  const QTimeZone& zone) {
  const std::chrono::microseconds kept = remainder(
      armedAt.time_since_epoch(), std::min<std::chrono::microseconds>(interval, std::chrono::seconds(1)));
  // Reading the mark on the wall clock one interval ahead gives the next mark after `armedAt` even
  // when the offset changes in between (02:30 summer time is followed by 02:00 winter time).
  const TimePoint ahead = armedAt + interval;
  const TimePoint mark = ahead - remainder(ahead.time_since_epoch() + offsetAt(ahead, zone), interval);
  return mark + kept;
}
