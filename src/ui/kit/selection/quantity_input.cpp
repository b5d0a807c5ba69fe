/*
 * Keeps one count in value_ and draws it between two square buttons. A press goes through press(),
 * which shows the new number before it emits changed(); setQuantity() brings in the owner's count
 * and limit. Both routes end in display(), which stores the value and enables or disables the
 * buttons.
 */
#include "ui/kit/selection/quantity_input.h"

#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr ScreenClassChoice<int> kNumberMargin{.fallback = 24, .mobile = 16, .terminal = 48};
} // namespace

QuantityInput::QuantityInput(const Look& look, QWidget* parent)
    : QWidget(parent), minus_(new ExtendedButton(ExtendedButtonType::square, look)),
      number_(plainLabel(nullptr, Qt::AlignCenter)),
      plus_(new ExtendedButton(ExtendedButtonType::square, look)) {
  number_->setWordWrap(false);
  for (ExtendedButton* button : {minus_, plus_}) {
    button->setBackgroundColor(QColor(Qt::transparent));
  }
  minus_->setSquareIcon(IconGlyph::minus);
  plus_->setSquareIcon(IconGlyph::plus);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(minus_);
  row->addWidget(number_);
  row->addWidget(plus_);
  connect(minus_, &QAbstractButton::clicked, this, [this] { press(QuantityInputAction::decrement); });
  connect(plus_, &QAbstractButton::clicked, this, [this] { press(QuantityInputAction::increment); });
  setLook(look);
  // With max_ still 0, this shows 0 and leaves both buttons disabled until setQuantity() raises
  // the limit.
  display(0);
}

void QuantityInput::setQuantity(int value, int max) {
  // Stored first, because display() compares the value with max_: for 3 of 3 plus is disabled and
  // minus stays enabled.
  max_ = max;
  display(value);
}

void QuantityInput::setLook(const Look& look) {
  look_ = look;
  const AppTextTheme text;
  const QColor ink = look.panel.secondaryText.value_or(AppColorTheme().textPrimary);
  styleLabel(number_, forScreen(text.semibold24, text.semibold17, look.screen), ink);
  const int margin = kNumberMargin.choose(look.screen);
  number_->setContentsMargins(margin, 0, margin, 0);
  for (ExtendedButton* button : {minus_, plus_}) {
    button->setLook(look);
    button->setForegroundColor(ink);
  }
}

void QuantityInput::press(QuantityInputAction action) {
  display(action == QuantityInputAction::increment ? value_ + 1 : value_ - 1);
  // Emitted last, so that a count the owner sets from a directly connected slot replaces the
  // number shown here.
  Q_EMIT changed(action);
}

void QuantityInput::display(int value) {
  value_ = value;
  number_->setText(QString::number(value));
  // Decided from the shown number, so the buttons follow a press before the owner answers.
  minus_->setEnabled(value_ > 0);
  plus_->setEnabled(value_ < max_);
}
