/*
 * Picks the wording of a duration by its size and leaves the units' text to L10n. Both functions
 * cut to whole units first and compare afterwards, so 59 min 59 s still counts as 59 minutes.
 */
#include "ui/utilities/duration_format.h"

#include "l10n/l10n.h"

using std::chrono::duration_cast;
using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {
// Pads but never shortens: 5 gives "05" and 125 stays "125".
QString twoDigits(qint64 value) {
  return QString::number(value).rightJustified(2, u'0');
}
} // namespace

QString formatDurationForSelection(microseconds duration, const L10n& l10n) {
  const qint64 wholeMinutes = duration_cast<minutes>(duration).count();
  if (wholeMinutes < 60) {
    return l10n.minutesSelectDuration(wholeMinutes);
  }
  const qint64 wholeHours = duration_cast<hours>(duration).count();
  // For 90 minutes, wholeHours is 1 and 90 - 60 leaves "30"; 120 minutes leave "00" and take the
  // text with hours alone.
  const QString remainingMinutes = twoDigits(wholeMinutes - 60 * wholeHours);
  return remainingMinutes == u"00" ? l10n.hoursSelectDuration(wholeHours)
                                   : l10n.hoursMinutesSelectDuration(wholeHours, remainingMinutes);
}

QString formatDurationAdaptive(microseconds duration, const L10n& l10n) {
  const microseconds shown = std::max(duration, microseconds::zero());
  const qint64 wholeSeconds = duration_cast<seconds>(shown).count();
  if (wholeSeconds < 60) {
    return l10n.secondsShort(wholeSeconds);
  }
  const qint64 wholeMinutes = duration_cast<minutes>(shown).count();
  if (wholeMinutes < 60) {
    return l10n.minutesShort(wholeMinutes);
  }
  const qint64 wholeHours = duration_cast<hours>(shown).count();
  // The minutes go in first, and the hours bring their own colon: 1505 minutes pass "05" and
  // "25:".
  return l10n.hoursMinutesShort(twoDigits(wholeMinutes - 60 * wholeHours), twoDigits(wholeHours) + u':');
}
