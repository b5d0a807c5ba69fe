#pragma once

#include "core/domain/time/zoned_date_time.h"
#include "l10n/locale.h"

#include <QString>
#include <QTime>

// A locale's date or time pattern for a skeleton of fields ("Hm" gives "HH:mm"), writing date-times as
// their wall time on their own calendar.
class DateFormat {
public:
  DateFormat(const QString& skeleton, const Locale& locale);

  const QString& pattern() const { return pattern_; }
  QString format(const ZonedDateTime& value) const;
  // A time of day alone, as a clock shows it.
  QString format(QTime time) const;
  // "08:00 - 17:00"
  QString formatRange(const ZonedDateTime& start, const ZonedDateTime& end) const;

private:
  // `millis` since the epoch, in the zone named as ICU reads it ("GMT+02:00").
  QString formatAt(double millis, const QString& zone) const;

  QByteArray locale_;
  QString pattern_;
};
