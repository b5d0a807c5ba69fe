/*
 * Stacks a spinner, a gap and a text that follows the interface language; setLook supplies the
 * font, the colour and the gap, so it has to run before the view has its intended look.
 */
#include "ui/pages/start/start_loading_view.h"

#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr ScreenClassChoice<int> kGap{.fallback = 40, .mobile = 20, .terminal = 80};
} // namespace

StartLoadingView::StartLoadingView(QWidget* parent)
    : QWidget(parent), spinner_(new LoadingIndicator({}, this)), gap_(new QWidget(this)), text_(new QLabel(this)) {
  text_->setTextFormat(Qt::PlainText);
  text_->setAlignment(Qt::AlignCenter);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The gap widget is the only distance between spinner and text, which lets setLook size it by
  // screen class.
  column->setSpacing(0);
  column->addWidget(spinner_, 0, Qt::AlignHCenter);
  column->addWidget(gap_);
  column->addWidget(text_);
  retranslateWith(this, [this](const L10n& l10n) { text_->setText(l10n.loading()); });
}

void StartLoadingView::setLook(const Look& look) {
  const AppTextTheme text;
  text_->setFont(forScreen(text.semibold44, text.semibold24, look.screen).font());
  QPalette palette = text_->palette();
  // A panel without a secondary text colour falls back to the theme's primary one.
  palette.setColor(QPalette::WindowText, look.panel.secondaryText.value_or(AppColorTheme().textPrimary));
  text_->setPalette(palette);
  gap_->setFixedHeight(kGap.choose(look.screen));
}
