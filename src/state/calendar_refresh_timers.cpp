#include "state/calendar_refresh_timers.h"

#include "state/resource/availability_refresh_schedule.h"
#include "state/session/refresh_schedule.h"

#include <QTimeZone>
#include <QTimer>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// The first mark of a timer started at `now`.
TimePoint firstMark(RefreshMark mark, TimePoint now, const QTimeZone& zone) {
  switch (mark) {
  case RefreshMark::fiveMinutes:
    // From just before now, so that a start exactly on a mark refreshes at once.
    return nextFiveMinuteMark(now - 1us, zone);
  case RefreshMark::daily:
    return nextDailyRefresh(now - 1us, zone);
  case RefreshMark::fullHour:
    return nextAvailabilityRefresh(now, 1h, zone);
  }
  Q_UNREACHABLE();
  return now;
}

// The mark after the one that fired at `target`, read at `now`. The session's marks are counted from
// the later of the two, so a clock that stands still or a timer that fired early moves on to the next
// mark instead of firing again.
TimePoint markAfter(RefreshMark mark, TimePoint target, TimePoint now, const QTimeZone& zone) {
  switch (mark) {
  case RefreshMark::fiveMinutes:
    return nextFiveMinuteMark(std::max(now, target), zone);
  case RefreshMark::daily:
    return nextDailyRefresh(std::max(now, target), zone);
  case RefreshMark::fullHour:
    return nextAvailabilityRefresh(now, 1h, zone);
  }
  Q_UNREACHABLE();
  return now;
}

} // namespace

std::unique_ptr<RefreshTimer> CalendarRefreshTimers::start(RefreshMark mark) {
  auto refresh = std::make_unique<RefreshTimer>();
  auto* timer = new QTimer(refresh.get());
  timer->setTimerType(Qt::PreciseTimer);
  timer->setSingleShot(true);
  const TimePoint now = clock_->now();
  const TimePoint first = firstMark(mark, now, QTimeZone::systemTimeZone());
  // Armed again before the refresh is told, so that whatever the refresh does finds the next one set.
  QObject::connect(timer, &QTimer::timeout, refresh.get(),
                   [timer, refresh = refresh.get(), clock = clock_, mark, target = first]() mutable {
                     const TimePoint at = clock->now();
                     target = markAfter(mark, target, at, QTimeZone::systemTimeZone());
                     timer->start(timerDelay(target, at));
                     Q_EMIT refresh->due();
                   });
  timer->start(timerDelay(first, now));
  return refresh;
}
