/*
 * Lets the user pick a date, with or without a time, on wheels, and turns the wheels' positions
 * into a valid answer. Both static methods push the same dialog and differ in whether it has time
 * wheels. answer() packs the chosen date and time into a WallMoment, which travels through the
 * navigator as a QVariant. pickDate() then keeps the date alone, while pickDateTime() joins both
 * parts with the zone it was opened in.
 */
#include "ui/modals/date_picker_dialog.h"

#include "ui/app/navigator.h"
#include "ui/kit/inputs/wheel_column.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

const DialogWidths kWidths{.landscape = {.fallback = 0.6, .mobile = 0.8, .terminal = 0.4},
                           .portrait = {.fallback = 0.9, .mobile = 0.95}};
constexpr int kGapBeforeTime = 24;
constexpr int kMonths = 12;
constexpr int kDays = 31;

// The wall date and time picked, before any zone is applied.
struct WallMoment {
  QDate date;
  QTime time;
};

} // namespace

// QVariant can carry this type to the waiting coroutine only once it is declared to Qt's meta-type
// system.
Q_DECLARE_METATYPE(WallMoment)

QCoro::Task<std::optional<QDate>> DatePickerDialog::pickDate(Navigator& navigator, const Look& look,
                                                             QDate initial, QDate first, QDate last) {
  auto* dialog =
      new DatePickerDialog(navigator, look, QDateTime(initial, QTime(0, 0), Qt::UTC), first, last, false);
  const std::optional<WallMoment> picked =
      co_await navigator.pushForResult<WallMoment>(dialog, QString(), RouteKind::dialog);
  if (!picked) {
    co_return std::nullopt;
  }
  co_return picked->date;
}

QCoro::Task<std::optional<ZonedDateTime>> DatePickerDialog::pickDateTime(Navigator& navigator,
                                                                         const Look& look,
                                                                         const ZonedDateTime& initial,
                                                                         QDate first, QDate last) {
  // The wheels carry the zone's wall clock as it is; the zone is put back on the answer.
  const QDateTime wall(initial.date(), initial.time(), Qt::UTC);
  auto* dialog = new DatePickerDialog(navigator, look, wall, first, last, true);
  // Copied before the wait: `initial` is a reference, and what it refers to may be gone by the
  // time the coroutine resumes.
  const QTimeZone zone = initial.zone();
  const std::optional<WallMoment> picked =
      co_await navigator.pushForResult<WallMoment>(dialog, QString(), RouteKind::dialog);
  if (!picked) {
    co_return std::nullopt;
  }
  co_return ZonedDateTime::atWallTime(picked->date, picked->time, zone);
}

DatePickerDialog::DatePickerDialog(Navigator& navigator, const Look& look, const QDateTime& initial,
                                   QDate first, QDate last, bool withTime)
    : WheelPickerDialog(navigator, kWidths, look), first_(first), last_(last),
      days_(new WheelColumn(kDays, body(), 1)), months_(new WheelColumn(kMonths, body(), 1)),
      years_(new WheelColumn(last.year() - first.year() + 1, body(), first.year())) {
  // An invalid initial date starts the wheels at the first date. The range must not be reversed,
  // as std::clamp requires first <= last.
  const QDate start = std::clamp(initial.date().isValid() ? initial.date() : first, first, last);
  days_->setValue(start.day());
  months_->setValue(start.month());
  years_->setValue(start.year());
  auto* wheels = new QHBoxLayout;
  wheels->addWidget(days_, 1);
  wheels->addWidget(months_, 1);
  wheels->addWidget(years_, 2);
  if (withTime) {
    hours_ = new WheelColumn(24, body());
    minutes_ = new WheelColumn(60, body());
    hours_->setValue(initial.time().hour());
    minutes_->setValue(initial.time().minute());
    wheels->addSpacing(kGapBeforeTime);
    wheels->addWidget(hours_, 1);
    wheels->addWidget(colon());
    wheels->addWidget(minutes_, 1);
  }
  setWheels(wheels);
}

QDate DatePickerDialog::chosenDate() const {
  const int year = years_->value();
  const int month = months_->value();
  // The day wheel has 31 values whatever the month, so 31 with February 2023 becomes 28.
  const int day = std::min(days_->value(), QDate(year, month, 1).daysInMonth());
  // The year wheel limits whole years only. If the last date is 10 May, the wheels can still show
  // 20 May of that year, and this brings it back to the 10th.
  return std::clamp(QDate(year, month, day), first_, last_);
}

QVariant DatePickerDialog::answer() const {
  // The hour and minute wheels exist together or not at all, so testing one is enough; without
  // them the time is midnight.
  const QTime time = hours_ ? QTime(hours_->value(), minutes_->value()) : QTime(0, 0);
  return QVariant::fromValue(WallMoment{chosenDate(), time});
}
