/*
 * Lays out a row of wheels above two buttons and styles the whole, while the wheels and their
 * meaning belong to the subclass. A subclass creates its wheels and colons under body() and then
 * calls setWheels() once, which builds the layout and takes texts and styles. Cancel finishes
 * without a value; OK reads answer() at the moment of the click. restyle() finds wheels and colons
 * by searching the body, so they need no registering.
 */
#include "ui/modals/wheel_picker_dialog.h"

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

const ScreenClassChoice<int> kPadding{.fallback = 24, .terminal = 48};
const ScreenClassChoice<int> kRadius{.fallback = 20, .mobile = 12};
constexpr int kGapAboveButtons = 24;
constexpr int kDividerHeight = 20;
// The object name by which restyle() tells the colons from other labels in the body.
const QString kColon = QStringLiteral("colon");

} // namespace

WheelPickerDialog::WheelPickerDialog(Navigator& navigator, DialogWidths widths, const Look& look)
    : DialogRoute(navigator, widths, look),
      cancel_(new ExtendedButton(ExtendedButtonType::tertiary, look, body())),
      ok_(new ExtendedButton(ExtendedButtonType::tertiary, look, body())), divider_(new QFrame(body())) {
  QObject::connect(cancel_, &QAbstractButton::clicked, this, [this] { finish(); });
  // answer() is pure virtual here, so it is left to the click, when the subclass is fully built.
  QObject::connect(ok_, &QAbstractButton::clicked, this, [this] { finish(answer()); });
}

void WheelPickerDialog::setWheels(QHBoxLayout* wheels) {
  // A widget holds one layout, so a second call could not install another.
  auto* column = new QVBoxLayout(body());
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
  // Not done in the constructor, where the subclass has no wheels yet to be styled.
  retext();
  restyle();
}

QLabel* WheelPickerDialog::colon() {
  auto* label = new QLabel(QStringLiteral(":"), body());
  label->setObjectName(kColon);
  return label;
}

void WheelPickerDialog::restyle() {
  const AppColorTheme theme;
  const AppTextTheme text;
  const QColor accent = look().panel.accent.value_or(theme.accent);
  const QColor background = look().panel.inputBackground.value_or(theme.white);
  const QFont numbers = forScreen(text.semibold28, text.semibold28, look().screen).font();
  QColor band = accent;
  // Mostly transparent, so the band tints the background without covering it.
  band.setAlphaF(0.12);
  for (WheelColumn* wheel : body()->findChildren<WheelColumn*>()) {
    wheel->setStyle(numbers, contrastOn(background), band);
  }
  for (QLabel* label : body()->findChildren<QLabel*>(kColon)) {
    label->setFont(numbers);
  }
  const int padding = kPadding.choose(look().screen);
  // There is no layout before setWheels(). The bottom margin is half the others: 12 for a padding
  // of 24, 24 for 48.
  if (body()->layout()) {
    body()->layout()->setContentsMargins(padding, padding, padding, padding / 2);
  }
  for (ExtendedButton* button : {cancel_, ok_}) {
    button->setLook(look());
    button->setForegroundColor(accent);
  }
  QPalette lines = divider_->palette();
  // A plain QFrame line takes its colour from WindowText.
  lines.setColor(QPalette::WindowText, theme.divider);
  divider_->setPalette(lines);
  setBodyShape(background, kRadius.choose(look().screen));
}

void WheelPickerDialog::retext() {
  const L10n l10n = l10nOf(this);
  cancel_->setLabel(l10n.timePickerCancel());
  ok_->setLabel(l10n.timePickerOk());
}
