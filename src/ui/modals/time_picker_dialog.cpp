/*
 * Puts an hour wheel and a minute wheel into the shared wheel dialog and reads them back as a time
 * when it is confirmed.
 */
#include "ui/modals/time_picker_dialog.h"

#include "ui/app/navigator.h"
#include "ui/kit/inputs/wheel_column.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const DialogWidths kWidths{.landscape = {.fallback = 0.5, .mobile = 0.6, .terminal = 0.28},
                           .portrait = {.fallback = 0.85, .mobile = 0.9}};

} // namespace

QCoro::Task<std::optional<QTime>> TimePickerDialog::show(Navigator& navigator, const Look& look,
                                                         QTime initial) {
  return navigator.pushForResult<QTime>(new TimePickerDialog(navigator, look, initial), QString(),
                                        RouteKind::dialog);
}

TimePickerDialog::TimePickerDialog(Navigator& navigator, const Look& look, QTime initial)
    : WheelPickerDialog(navigator, kWidths, look), hours_(new WheelColumn(24, body())),
      minutes_(new WheelColumn(60, body())) {
  // An invalid QTime gives -1 for hour and minute, so the caller has to pass a valid one.
  hours_->setValue(initial.hour());
  minutes_->setValue(initial.minute());
  auto* wheels = new QHBoxLayout;
  wheels->addWidget(hours_, 1);
  wheels->addWidget(colon());
  wheels->addWidget(minutes_, 1);
  // Comes last, since it styles the wheels and the colon it finds under the body.
  setWheels(wheels);
}

QVariant TimePickerDialog::answer() const {
  return QTime(hours_->value(), minutes_->value());
}
