#pragma once

#include "ui/modals/wheel_picker_dialog.h"

#include <QCoro/QCoroTask>
#include <QTime>

#include <optional>

class WheelColumn;

// Staff pick an hour and a minute. The wheels open on the given wall time and the answer is the wall
// time they show, seconds zero, so confirming an unchanged picker gives the time it was opened with.
// It is a time of day only: placing it on a calendar day of a zone is the caller's, and a time that
// a clock change skips on one day is still the time picked. None when cancelled or dismissed.
class TimePickerDialog : public WheelPickerDialog {
  Q_OBJECT
public:
  static QCoro::Task<std::optional<QTime>> show(Navigator& navigator, const Look& look, QTime initial);

  TimePickerDialog(Navigator& navigator, const Look& look, QTime initial);

  WheelColumn* hours() const { return hours_; }
  WheelColumn* minutes() const { return minutes_; }

protected:
  QVariant answer() const override;

private:
  WheelColumn* hours_;
  WheelColumn* minutes_;
};
