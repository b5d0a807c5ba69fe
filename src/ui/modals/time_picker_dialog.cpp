#include "ui/modals/time_picker_dialog.h"

#include "ui/app/navigator.h"
#include "ui/kit/inputs/wheel_column.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const DialogWidths kWidths{.landscape = {.fallback = 0.5, .mobile = 0.6, .terminal = 0.28},
                           .portrait = {.fallback = 0.85, .mobile = 0.9}};

} // namespace

QCoro::Task<std::optional<ZonedDateTime>> TimePickerDialog::show(Navigator& navigator, const Look& look,
                                                                 const ZonedDateTime& initial,
                                                                 const QTimeZone& panelZone) {
  auto* dialog = new TimePickerDialog(navigator, look, initial, panelZone);
  const QDate day = ZonedDateTime(initial.instant(), panelZone).date();
  // The route answers with the wall time chosen; the day and the zone are the ones it was opened on.
  const std::optional<QTime> time = co_await navigator.pushForResult<QTime>(dialog, QString(), RouteKind::dialog);
  if (!time) {
    co_return std::nullopt;
  }
  co_return ZonedDateTime::atWallTime(day, *time, panelZone);
}

TimePickerDialog::TimePickerDialog(Navigator& navigator, const Look& look, const ZonedDateTime& initial,
                                   const QTimeZone& panelZone)
    : WheelPickerDialog(navigator, kWidths, look), hours_(new WheelColumn(24, body())),
      minutes_(new WheelColumn(60, body())) {
  const ZonedDateTime shown(initial.instant(), panelZone);
  hours_->setValue(shown.time().hour());
  minutes_->setValue(shown.time().minute());
  auto* wheels = new QHBoxLayout;
  wheels->addWidget(hours_, 1);
  wheels->addWidget(colon());
  wheels->addWidget(minutes_, 1);
  setWheels(wheels);
}

QVariant TimePickerDialog::answer() const {
  return QTime(hours_->value(), minutes_->value());
}
