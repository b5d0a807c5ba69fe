#pragma once

#include "core/domain/time/zoned_date_time.h"
#include "ui/modals/wheel_picker_dialog.h"

#include <QCoro/QCoroTask>

#include <optional>

class WheelColumn;

// Staff pick an hour and a minute. The wheels show the time in the panel's zone, and the answer is
// that wall time on the same calendar day in the panel's zone with zero seconds, so confirming an
// unchanged picker gives the time it was opened with, whatever zone the device runs in. None when
// cancelled or dismissed.
class TimePickerDialog : public WheelPickerDialog {
  Q_OBJECT
public:
  static QCoro::Task<std::optional<ZonedDateTime>> show(Navigator& navigator, const Look& look,
                                                       const ZonedDateTime& initial, const QTimeZone& panelZone);

  TimePickerDialog(Navigator& navigator, const Look& look, const ZonedDateTime& initial, const QTimeZone& panelZone);

  WheelColumn* hours() const { return hours_; }
  WheelColumn* minutes() const { return minutes_; }

protected:
  QVariant answer() const override;

private:
  WheelColumn* hours_;
  WheelColumn* minutes_;
};
