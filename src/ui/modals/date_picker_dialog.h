#pragma once

#include "core/domain/time/zoned_date_time.h"
#include "ui/modals/wheel_picker_dialog.h"

#include <QCoro/QCoroTask>

#include <QDate>

#include <optional>

class WheelColumn;

// Visitors pick a date, or a date with a wall time, on wheels between a first and a last date. A
// date-time is shown and answered as the wall clock of the zone it was opened in (the panel's),
// whatever zone the device runs in. None when cancelled or dismissed.
class DatePickerDialog : public WheelPickerDialog {
  Q_OBJECT
public:
  static QCoro::Task<std::optional<QDate>> pickDate(Navigator& navigator, const Look& look, QDate initial,
                                                    QDate first, QDate last);
  static QCoro::Task<std::optional<ZonedDateTime>>
  pickDateTime(Navigator& navigator, const Look& look, const ZonedDateTime& initial, QDate first, QDate last);

  // The wheels start at `initial` moved into the range; with a time, the hour and minute wheels too.
  DatePickerDialog(Navigator& navigator, const Look& look, const QDateTime& initial, QDate first, QDate last,
                   bool withTime);

  WheelColumn* days() const { return days_; }
  WheelColumn* months() const { return months_; }
  WheelColumn* years() const { return years_; }
  WheelColumn* hours() const { return hours_; }
  WheelColumn* minutes() const { return minutes_; }
  // The date the wheels show, a day beyond the month's end taken back to its last day and the whole
  // moved into the range.
  QDate chosenDate() const;

protected:
  QVariant answer() const override;

private:
  QDate first_;
  QDate last_;
  WheelColumn* days_;
  WheelColumn* months_;
  WheelColumn* years_;
  WheelColumn* hours_ = nullptr;
  WheelColumn* minutes_ = nullptr;
};
