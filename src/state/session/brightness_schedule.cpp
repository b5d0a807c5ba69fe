/*
 * Turns a panel's working hours, active weekdays and time zone into a brightness level and the
 * moment to look again. brightnessStepAt lays the hours on yesterday, today and tomorrow through
 * windowOn, then checks the first two against activeWeekdays. Without usable hours or a known zone
 * it yields full brightness and no next switch.
 */
#include "state/session/brightness_schedule.h"

#include "core/domain/time/time_zone_lookup.h"

#include <algorithm>

namespace {

struct Window {
  ZonedDateTime from;
  ZonedDateTime to;
  int weekday; // of the day the window starts on, 0 = Sunday

  // The end is exclusive: at that very instant the window is over.
  bool contains(TimePoint now) const { return from.instant() <= now && now < to.instant(); }
};

// None when the working hours cannot be placed on that day's calendar.
std::optional<Window> windowOn(const DisplayPanel& panel, QDate day, const QTimeZone& zone, TimePoint now) {
  const std::optional<ZonedDateTime> from = toDateTimeOnDay(*panel.activeFrom, day, zone, now);
  std::optional<ZonedDateTime> to = toDateTimeOnDay(*panel.activeTo, day, zone, now);
  // Hours of 22:00 to 06:00 end on the next calendar day.
  if (from && to && !to->isAfter(*from)) {
    to = toDateTimeOnDay(*panel.activeTo, day.addDays(1), zone, now);
  }
  if (!from || !to) {
    return std::nullopt;
  }
  // Qt numbers Sunday 7, which becomes 0 here.
  return Window{*from, *to, day.dayOfWeek() % 7};
}

double reducedLevel(const DisplayPanel& panel) {
  return std::clamp(panel.brightness.value_or(100.0), 0.0, 100.0) / 100.0;
}

} // namespace

QList<int> activeWeekdays(const std::optional<QString>& days) {
  QList<int> weekdays;
  if (!days) {
    return weekdays;
  }
  for (const QString& part : days->split(u',')) {
    bool isNumber = false;
    const int number = part.trimmed().toInt(&isNumber);
    if (isNumber) {
      // A negative remainder is lifted back into range: -1 gives 6.
      weekdays.append(((number % 7) + 7) % 7);
    }
  }
  return weekdays;
}

BrightnessStep brightnessStepAt(const std::optional<DisplayPanel>& panel, TimePoint now) {
  if (!panel || !panel->activeFrom || !panel->activeTo || panel->activeFrom == panel->activeTo) {
    return BrightnessStep{};
  }
  QTimeZone zone;
  try {
    zone = timeZoneNamed(panel->timezone);
  } catch (const UnknownTimeZone&) {
    return BrightnessStep{};
  }
  const QDate today = ZonedDateTime(now, zone).date();
  const QList<int> weekdays = activeWeekdays(panel->activeDays);
  const std::optional<Window> current = windowOn(*panel, today, zone, now);
  const std::optional<Window> previous = windowOn(*panel, today.addDays(-1), zone, now);
  const std::optional<Window> tomorrow = windowOn(*panel, today.addDays(1), zone, now);
  // Working hours that cannot be placed on the calendar are no working hours.
  if (!current || !previous || !tomorrow) {
    return BrightnessStep{};
  }
  // Yesterday's window can still be open after midnight and counts by yesterday's weekday.
  for (const Window& window : {*previous, *current}) {
    if (window.contains(now) && weekdays.contains(window.weekday)) {
      return BrightnessStep{1.0, window.to.instant()};
    }
  }
  // The next start is taken even if its day is inactive; the level is then simply worked out
  // again.
  const TimePoint next = now < current->from.instant() ? current->from.instant() : tomorrow->from.instant();
  return BrightnessStep{reducedLevel(*panel), next};
}
