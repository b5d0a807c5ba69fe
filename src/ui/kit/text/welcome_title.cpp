/*
 * Stacks a greeting and a message with a spacer between them, and hides the whole widget on a
 * phone. The texts come through the retranslation callback, while setLook handles visibility,
 * fonts, colours and the gap. The constructor calls setLook last, once the labels exist.
 */
#include "ui/kit/text/welcome_title.h"

#include "ui/kit/localization/retranslation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr ScreenClassChoice<int> kHelloSize{.fallback = 60, .terminal = 120};
constexpr ScreenClassChoice<int> kMessageSize{.fallback = 20, .terminal = 40};
constexpr ScreenClassChoice<int> kGap{.fallback = 8, .terminal = 16};

QLabel* centred(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

void styleLabel(QLabel* label, TextStyle textStyle, int pixelSize, const QColor& color) {
  // The style is taken by value, so this size replaces the theme's own for this label only.
  textStyle.pixelSize = pixelSize;
  label->setFont(textStyle.font());
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
}

} // namespace

WelcomeTitle::WelcomeTitle(const Look& look, QWidget* parent)
    : QWidget(parent), hello_(centred(this)), gap_(new QWidget(this)), message_(centred(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(hello_);
  column->addWidget(gap_);
  column->addWidget(message_);
  retranslateWith(this, [this](const L10n& l10n) {
    hello_->setText(l10n.hello());
    message_->setText(l10n.torviDisplayWelcomeMessage());
  });
  setLook(look);
}

void WelcomeTitle::setLook(const Look& look) {
  // Shown again only when it was hidden here, so a widget not yet placed never opens as a window.
  if (look.isPhone()) {
    hide();
  } else if (testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden()) {
    // isHidden() is also true for a widget that was never shown; the attribute adds that show() or
    // hide() was called on it.
    show();
  }
  const AppColorTheme colors;
  const AppTextTheme text;
  // Styling goes on even after hiding, so the sizes already fit the current look if the widget is
  // shown again.
  styleLabel(hello_, text.semibold44, kHelloSize.choose(look.screen), QColor(Qt::black));
  styleLabel(message_, text.semibold20, kMessageSize.choose(look.screen), colors.textSecondary);
  gap_->setFixedHeight(kGap.choose(look.screen));
}
