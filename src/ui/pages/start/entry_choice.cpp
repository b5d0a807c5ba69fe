/*
 * Lays out a heading over two buttons and passes a click on one of them on as firstChosen or
 * secondChosen, so that the page connected to it decides what follows. Texts and glyphs arrive
 * through setTexts, fonts, colour and gaps through setLook. Whether the buttons stack depends on
 * both the look and the window's shape, so setLook and resizeEvent both end in arrange.
 */
#include "ui/pages/start/entry_choice.h"

#include "ui/kit/buttons/extended_button.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

constexpr ScreenClassChoice<int> kHeadingGap{.fallback = 40, .mobile = 24, .terminal = 80};
constexpr ScreenClassChoice<int> kButtonGap{.fallback = 24, .mobile = 16, .terminal = 48};

ExtendedButton* offerButton(QWidget* parent) {
  auto* button = new ExtendedButton(ExtendedButtonType::primary, {}, parent);
  button->setButtonSize(ExtendedButtonSize::xLarge);
  button->setExpand(true);
  return button;
}

void offer(ExtendedButton* button, const EntryOffer& offer) {
  button->setLeadingIcon(offer.glyph);
  // The line break puts the glyph above the text.
  button->setLabel(QLatin1Char('\n') + offer.text);
}

} // namespace

EntryChoice::EntryChoice(QWidget* parent)
    : QWidget(parent), heading_(new QLabel(this)), gap_(new QWidget(this)), first_(offerButton(this)),
      second_(offerButton(this)), buttons_(new QBoxLayout(QBoxLayout::LeftToRight)) {
  heading_->setTextFormat(Qt::PlainText);
  heading_->setAlignment(Qt::AlignCenter);
  heading_->setWordWrap(true);
  buttons_->setContentsMargins(0, 0, 0, 0);
  buttons_->addWidget(first_, 1);
  buttons_->addWidget(second_, 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // With no spacing of the column's own, the height of the gap widget alone sets the distance
  // below the heading.
  column->setSpacing(0);
  column->addWidget(heading_);
  column->addWidget(gap_);
  column->addLayout(buttons_);
  connect(first_, &ExtendedButton::clicked, this, &EntryChoice::firstChosen);
  connect(second_, &ExtendedButton::clicked, this, &EntryChoice::secondChosen);
}

void EntryChoice::setTexts(const QString& heading, const EntryOffer& first, const EntryOffer& second) {
  heading_->setText(heading);
  offer(first_, first);
  offer(second_, second);
}

void EntryChoice::setLook(const Look& look) {
  // Stored first, because arrange reads the phone flag from it.
  look_ = look;
  const AppTextTheme text;
  heading_->setFont(forScreen(text.semibold44, text.semibold28, look.screen).font());
  QPalette palette = heading_->palette();
  palette.setColor(QPalette::WindowText, look.panel.secondaryText.value_or(AppColorTheme().textPrimary));
  heading_->setPalette(palette);
  gap_->setFixedHeight(kHeadingGap.choose(look.screen));
  buttons_->setSpacing(kButtonGap.choose(look.screen));
  arrange();
}

// Read from the layout itself, so there is no second flag to keep in step with arrange.
bool EntryChoice::isStacked() const {
  return buttons_->direction() == QBoxLayout::TopToBottom;
}

void EntryChoice::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

// The window's shape decides, not this widget's. A phone window of 390 by 844 stacks the buttons,
// 844 by 390 puts them side by side, and so does a square one.
void EntryChoice::arrange() {
  const QWidget* screen = window();
  const bool upright = screen->height() > screen->width();
  const QBoxLayout::Direction direction =
      look_.isPhone() && upright ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
  if (buttons_->direction() != direction) {
    buttons_->setDirection(direction);
  }
}
