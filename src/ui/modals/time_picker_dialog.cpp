#include "ui/modals/time_picker_dialog.h"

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

namespace {

const DialogWidths kWidths{.landscape = {.fallback = 0.5, .mobile = 0.6, .terminal = 0.28},
                           .portrait = {.fallback = 0.85, .mobile = 0.9}};
const ScreenClassChoice<int> kPadding{.fallback = 24, .terminal = 48};
const ScreenClassChoice<int> kRadius{.fallback = 20, .mobile = 12};
constexpr int kGapAboveButtons = 24;
constexpr int kDividerHeight = 20;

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
    : DialogRoute(navigator, kWidths, look), hours_(new WheelColumn(24, body())),
      minutes_(new WheelColumn(60, body())), cancel_(new ExtendedButton(ExtendedButtonType::tertiary, look, body())),
      ok_(new ExtendedButton(ExtendedButtonType::tertiary, look, body())), divider_(new QFrame(body())) {
  const ZonedDateTime shown(initial.instant(), panelZone);
  hours_->setValue(shown.time().hour());
  minutes_->setValue(shown.time().minute());
  auto* column = new QVBoxLayout(body());
  auto* wheels = new QHBoxLayout;
  wheels->addWidget(hours_, 1);
  auto* colon = new QLabel(QStringLiteral(":"), body());
  colon->setObjectName(QStringLiteral("colon"));
  wheels->addWidget(colon);
  wheels->addWidget(minutes_, 1);
  column->addLayout(wheels);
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
  QObject::connect(ok_, &QAbstractButton::clicked, this,
                   [this] { finish(QTime(hours_->value(), minutes_->value())); });
  retext();
  restyle();
}

void TimePickerDialog::restyle() {
  const AppColorTheme theme;
  const AppTextTheme text;
  const QColor accent = look().panel.accent.value_or(theme.accent);
  const QColor background = look().panel.inputBackground.value_or(theme.white);
  const QFont numbers = forScreen(text.semibold28, text.semibold28, look().screen).font();
  QColor band = accent;
  band.setAlphaF(0.12);
  for (WheelColumn* wheel : {hours_, minutes_}) {
    wheel->setStyle(numbers, contrastOn(background), band);
  }
  auto* colon = body()->findChild<QLabel*>(QStringLiteral("colon"));
  colon->setFont(numbers);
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

void TimePickerDialog::retext() {
  const L10n l10n = l10nOf(this);
  cancel_->setLabel(l10n.timePickerCancel());
  ok_->setLabel(l10n.timePickerOk());
}
