/*
 * Shows a stored date or date-time in a drop-down and lets the visitor replace it through a picker
 * dialog. Everything drawn passes through show(), which reads the component's answer from the
 * given values and keeps those values for a later redraw. A pick runs the other way: pick() waits
 * for the dialog, setPickedAnswer() writes the result into the answers, redraws and then emits the
 * signal. Zone and zone name are settled once in the constructor, and both branches, plain date
 * and date-time, rely on them.
 */
#include "ui/pages/checkout/form/checkout_date_field.h"

#include "core/domain/checkout_form/nested_keys.h"
#include "core/domain/time/date_time.h"
#include "core/domain/time/date_time_utils.h"
#include "ui/app/navigator.h"
#include "ui/kit/inputs/selection_dropdown_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/widget_tasks.h"
#include "ui/modals/date_picker_dialog.h"
#include "ui/pages/checkout/form/checkout_field.h"
#include "ui/utilities/date_format.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

const QDate kFirstDate(1900, 1, 1);
const QDate kLastDate(2100, 1, 1);
const QString kDatePattern = QStringLiteral("yyyy-MM-dd");
const QString kDateTimePattern = QStringLiteral("dd/MM/yyyy, HH:mm");

// Only the exact layout counts: "2024/05/06" or "2024-5-6" is no date.
std::optional<QDate> storedDate(const std::optional<QString>& text) {
  if (!text) {
    return std::nullopt;
  }
  const QDate date = QDate::fromString(*text, kDatePattern);
  // Writing the date back and comparing it ties the accepted form to the one setPickedAnswer()
  // stores, whatever the parser would let through.
  if (!date.isValid() || date.toString(kDatePattern) != *text) {
    return std::nullopt;
  }
  return date;
}

} // namespace

CheckoutDateField::CheckoutDateField(const CheckoutComponent& component, const QJsonObject& values,
                                     const Look& look, Navigator& navigator, const Clock& clock,
                                     const QString& panelZone, QWidget* parent)
    : CheckoutFieldControl(parent), component_(component), look_(look), navigator_(&navigator), clock_(clock),
      values_(values),
      dropdown_(new SelectionDropdownButton(SelectionDropdownButton::Mode::picker, look, this)) {
  // An empty name gives an invalid zone too. Zone and name fall back together, so the wall clock
  // shown and the offset written into the answer belong to the same zone.
  const QTimeZone named(panelZone.toUtf8());
  const bool known = !panelZone.isEmpty() && named.isValid();
  zone_ = known ? named : QTimeZone::systemTimeZone();
  zoneName_ = known ? panelZone : QString::fromUtf8(QTimeZone::systemTimeZoneId());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(dropdown_);
  dropdown_->setLabel(CheckoutField::fieldLabel(component));
  dropdown_->setValidator([this](bool hasValue) {
    return CheckoutField::requiredChoiceMessage(component_, hasValue, l10nOf(this));
  });
  dropdown_->setPicker([this] { return pick(); });
  show(values);
}

// "Today" is the day in zone_, read from the clock at each call. At 23:30 UTC on 6 May, a zone two
// hours ahead already gives 7 May.
QDate CheckoutDateField::lastDate() const {
  if (CheckoutField::hasRule(component_, QStringLiteral("before:today"))) {
    return ZonedDateTime(clock_.now(), zone_).date();
  }
  return kLastDate;
}

// Text that is missing or cannot be read clears the drop-down instead of being shown raw. A
// date-time is converted into zone_: 22:30 UTC on 6 May 2024 reads "07/05/2024, 00:30" in a zone
// two hours ahead.
void CheckoutDateField::show(const QJsonObject& values) {
  values_ = values;
  const std::optional<QString> text = CheckoutField::selectedText(component_, values);
  if (withTime()) {
    const std::optional<DateTime> moment = text ? DateTime::parse(*text) : std::nullopt;
    dropdown_->setPicked(
        moment ? std::optional<SelectionItem>(SelectionItem{
                     ZonedDateTime(moment->instant(), zone_).toQDateTime().toString(kDateTimePattern),
                     QString()})
               : std::nullopt);
    return;
  }
  const std::optional<QDate> date = storedDate(text);
  if (!date) {
    dropdown_->setPicked(std::nullopt);
    return;
  }
  // A plain date belongs to no zone, but the formatter wants a moment. UTC has no clock changes,
  // so midnight exists on every date there and the result can be dereferenced unchecked; in some
  // zones midnight is skipped on certain days.
  const QTimeZone utc = QTimeZone::utc();
  const ZonedDateTime midnight = *ZonedDateTime::atWallTime(*date, QTime(0, 0), utc);
  dropdown_->setPicked(
      SelectionItem{DateFormat(QStringLiteral("yMd"), l10nOf(this).locale()).format(midnight), QString()});
}

// Yields true only after a new answer was set; a cancelled dialog or a vanished navigator yields
// false and leaves the answer alone. Members are used again after each wait, which is why the wait
// is tied to this widget's life.
QCoro::Task<bool> CheckoutDateField::pick() {
  if (!navigator_) {
    co_return false;
  }
  const std::optional<QString> text = CheckoutField::selectedText(component_, values_);
  if (withTime()) {
    const std::optional<DateTime> stored = text ? DateTime::parse(*text) : std::nullopt;
    const ZonedDateTime initial(stored ? stored->instant() : clock_.now(), zone_);
    const std::optional<ZonedDateTime> picked = co_await whileAlive(
        this, DatePickerDialog::pickDateTime(*navigator_, look_, initial, kFirstDate, kLastDate));
    if (!picked) {
      co_return false;
    }
    const QString answer = toIso8601TimezonedString(picked->toUtc(), zoneName_);
    setPickedAnswer(answer);
    co_return true;
  }
  // Without a readable stored date the dialog opens on the current day in zone_, the same day
  // lastDate() reckons with.
  const QDate initial = storedDate(text).value_or(ZonedDateTime(clock_.now(), zone_).date());
  const std::optional<QDate> picked = co_await whileAlive(
      this, DatePickerDialog::pickDate(*navigator_, look_, initial, kFirstDate, lastDate()));
  if (!picked) {
    co_return false;
  }
  setPickedAnswer(picked->toString(kDatePattern));
  co_return true;
}

// Both branches of pick() end here. The answer goes into a copy under the component's key, and
// show() makes that copy the current values before the signal goes out.
void CheckoutDateField::setPickedAnswer(const QString& answer) {
  // Shown at once, so that the check after the pick sees it; the published answers follow.
  QJsonObject shown = values_;
  setNestedKeyValue(shown, component_.key, answer);
  show(shown);
  Q_EMIT answered(answer);
}

void CheckoutDateField::setLook(const Look& look) {
  look_ = look;
  dropdown_->setLook(look);
}

void CheckoutDateField::applyAnswers(const QJsonObject& values) {
  show(values);
}

// The new values are kept but not drawn, so the check judges what the drop-down already holds.
bool CheckoutDateField::validate(const QJsonObject& values) {
  values_ = values;
  return dropdown_->validate();
}

// The plain date is written in the locale's own order, so a new language means formatting it again
// from the kept values.
void CheckoutDateField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    show(values_);
  }
  CheckoutFieldControl::changeEvent(event);
}

std::optional<QString> CheckoutDateField::error() const {
  return dropdown_->error();
}
