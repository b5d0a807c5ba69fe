#include "ui/modals/date_picker_dialog.h"

#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/inputs/wheel_column.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const DialogWidths kWidths{.landscape = {.fallback = 0.6, .mobile = 0.8, .terminal = 0.4},
                           .portrait = {.fallback = 0.9, .mobile = 0.95}};
const ScreenClassChoice<int> kPadding{.fallback = 24, .terminal = 48};
const ScreenClassChoice<int> kRadius{.fallback = 20, .mobile = 12};
constexpr int kGapAboveButtons = 24;
constexpr int kDividerHeight = 20;
constexpr int kMonths = 12;
constexpr int kDays = 31;

// The wall date and time picked, before any zone is applied.
struct WallMoment {
  QDate date;
  QTime time;
};

} // namespace

Q_DECLARE_METATYPE(WallMoment)

QCoro::Task<std::optional<QDate>> DatePickerDialog::pickDate(Navigator& navigator, const Look& look, QDate initial,
                                                             QDate first, QDate last) {
  auto* dialog = new DatePickerDialog(navigator, look, QDateTime(initial, QTime(0, 0), Qt::UTC), first, last, false);
  const std::optional<WallMoment> picked =
      co_await navigator.pushForResult<WallMoment>(dialog, QString(), RouteKind::dialog);
  if (!picked) {
    co_return std::nullopt;
  }
  co_return picked->date;
}

QCoro::Task<std::optional<ZonedDateTime>> DatePickerDialog::pickDateTime(Navigator& navigator, const Look& look,
                                                                         const ZonedDateTime& initial, QDate first,
                                                                         QDate last) {
  // The wheels carry the zone's wall clock as it is; the zone is put back on the answer.
  const QDateTime wall(initial.date(), initial.time(), Qt::UTC);
  auto* dialog = new DatePickerDialog(navigator, look, wall, first, last, true);
  const QTimeZone zone = initial.zone();
  const std::optional<WallMoment> picked =
      co_await navigator.pushForResult<WallMoment>(dialog, QString(), RouteKind::dialog);
  if (!picked) {
    co_return std::nullopt;
  }
  co_return ZonedDateTime::atWallTime(picked->date, picked->time, zone);
}

DatePickerDialog::DatePickerDialog(Navigator& navigator, const Look& look, const QDateTime& initial, QDate first,
                                   QDate last, bool withTime)
    : DialogRoute(navigator, kWidths, look), first_(first), last_(last), days_(new WheelColumn(kDays, body(), 1)),
      months_(new WheelColumn(kMonths, body(), 1)),
      years_(new WheelColumn(last.year() - first.year() + 1, body(), first.year())),
      cancel_(new ExtendedButton(ExtendedButtonType::tertiary, look, body())),
      ok_(new ExtendedButton(ExtendedButtonType::tertiary, look, body())), divider_(new QFrame(body())) {
  const QDate start = std::clamp(initial.date().isValid() ? initial.date() : first, first, last);
  days_->setValue(start.day());
  months_->setValue(start.month());
  years_->setValue(start.year());
  auto* column = new QVBoxLayout(body());
  auto* row = new QHBoxLayout;
  row->addWidget(days_, 1);
  row->addWidget(months_, 1);
  row->addWidget(years_, 2);
  if (withTime) {
    hours_ = new WheelColumn(24, body());
    minutes_ = new WheelColumn(60, body());
    hours_->setValue(initial.time().hour());
    minutes_->setValue(initial.time().minute());
    row->addSpacing(kGapAboveButtons);
    row->addWidget(hours_, 1);
    auto* colon = new QLabel(QStringLiteral(":"), body());
    colon->setObjectName(QStringLiteral("colon"));
    row->addWidget(colon);
    row->addWidget(minutes_, 1);
  }
  column->addLayout(row);
  column->addSpacing(kGapAboveButtons);
  auto* actions = new QHBoxLayout;
  cancel_->setExpand(true);
  ok_->setExpand(true);
  divider_->setFrameShape(QFrame::VLine);
  divider_->setFixedHeight(kDividerHeight);
  actions->addWidget(cancel_, 1);
  actions->addWidget(divider_, 0, Qt::AlignVCenter);
  actions->addWidget(ok_, 1);
  column->addLayout(actions);
  QObject::connect(cancel_, &QAbstractButton::clicked, this, [this] { finish(); });
  QObject::connect(ok_, &QAbstractButton::clicked, this, [this] {
    const QTime time = hours_ ? QTime(hours_->value(), minutes_->value()) : QTime(0, 0);
    finish(QVariant::fromValue(WallMoment{chosenDate(), time}));
  });
  retext();
  restyle();
}

QDate DatePickerDialog::chosenDate() const {
  const int year = years_->value();
  const int month = months_->value();
  const int day = std::min(days_->value(), QDate(year, month, 1).daysInMonth());
  return std::clamp(QDate(year, month, day), first_, last_);
}

QList<WheelColumn*> DatePickerDialog::wheels() const {
  QList<WheelColumn*> all{days_, months_, years_};
  if (hours_) {
    all.append({hours_, minutes_});
  }
  return all;
}

void DatePickerDialog::restyle() {
  const AppColorTheme theme;
  const AppTextTheme text;
  const QColor accent = look().panel.accent.value_or(theme.accent);
  const QColor background = look().panel.inputBackground.value_or(theme.white);
  const QFont numbers = forScreen(text.semibold28, text.semibold20, look().screen).font();
  QColor band = accent;
  band.setAlphaF(0.12);
  for (WheelColumn* wheel : wheels()) {
    wheel->setStyle(numbers, contrastOn(background), band);
  }
  if (auto* colon = body()->findChild<QLabel*>(QStringLiteral("colon"))) {
    colon->setFont(numbers);
  }
  const int padding = kPadding.choose(look().screen);
  body()->layout()->setContentsMargins(padding, padding, padding, padding / 2);
  for (ExtendedButton* button : {cancel_, ok_}) {
    button->setLook(look());
    button->setForegroundColor(accent);
  }
  QPalette lines = divider_->palette();
  lines.setColor(QPalette::WindowText, theme.divider);
  divider_->setPalette(lines);
  setBodyShape(background, kRadius.choose(look().screen));
}

void DatePickerDialog::retext() {
  const L10n l10n = l10nOf(this);
  cancel_->setLabel(l10n.timePickerCancel());
  ok_->setLabel(l10n.timePickerOk());
}
