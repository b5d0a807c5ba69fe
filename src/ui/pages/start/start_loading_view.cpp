#include "ui/pages/start/start_loading_view.h"

#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr ScreenClassChoice<int> kGap{.fallback = 40, .mobile = 20, .terminal = 80};
} // namespace

StartLoadingView::StartLoadingView(QWidget* parent)
    : QWidget(parent), spinner_(new LoadingIndicator({}, this)), gap_(new QWidget(this)),
      text_(plainLabel(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(spinner_, 0, Qt::AlignHCenter);
  column->addWidget(gap_);
  column->addWidget(text_);
  retranslateWith(this, [this](const L10n& l10n) { text_->setText(l10n.loading()); });
}

void StartLoadingView::setLook(const Look& look) {
  const AppTextTheme text;
  styleLabel(text_, forScreen(text.semibold44, text.semibold24, look.screen),
             look.panel.secondaryText.value_or(AppColorTheme().textPrimary));
  gap_->setFixedHeight(kGap.choose(look.screen));
}
