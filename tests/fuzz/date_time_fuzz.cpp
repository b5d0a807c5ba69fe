// Date-time and time-of-day texts from the server, one per line; a line that names a zone is used
// to write the date-time of the line before it. Whatever parses must be usable on a calendar, and a
// UTC date-time written back must read as the same instant.
#include "fuzz_input.h"

#include "core/domain/display_panel/time_of_day_converter.h"
#include "core/domain/json/decode_error.h"
#include "core/domain/time/date_time.h"
#include "core/domain/time/date_time_utils.h"
#include "core/domain/time/time_zone_lookup.h"

#include <QStringList>

namespace {
void useDateTime(const DateTime& value, const QString& zoneName) {
  const QString written = value.toIso8601();
  if (value.isUtc() && DateTime::parse(written) != value) {
    fuzz::fail("a UTC date-time does not read back:", written);
  }
  (void)dateOnly(value);
  (void)roundToInterval(value);
  (void)nearestDayOfWeek(value, 1);
  try {
    (void)toIso8601TimezonedString(value, zoneName);
  } catch (const UnknownTimeZone&) {
  }
}

void useTimeOfDay(const QString& text) {
  std::optional<TimeOfDay> time;
  try {
    time = TimeOfDayConverter::todFromJson(text, QStringLiteral("active_from"));
  } catch (const DecodeError&) {
    return;
  }
  (void)time->toString();
  if (TimeOfDayConverter::todFromJson(TimeOfDayConverter::todToJson(time), QStringLiteral("active_from")) !=
      time) {
    fuzz::fail("a time of day does not read back:", text);
  }
  (void)time->on(QDate(2026, 3, 29), QTimeZone("Europe/Berlin"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QStringList lines = fuzz::textOf(data, size).split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (const std::optional<DateTime> value = DateTime::parse(lines[i])) {
      useDateTime(*value, i + 1 < lines.size() ? lines[i + 1] : QStringLiteral("Europe/Berlin"));
    }
    useTimeOfDay(lines[i]);
  }
  return 0;
}
