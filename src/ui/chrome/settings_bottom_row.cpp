/*
 * Lays out a name on the left and a settings button on the right, and passes the button's click on
 * as settingsRequested. The page drives the rest: decide fills in the name and shows or hides the
 * row, and setLook sets font, colour and margins.
 */
#include "ui/chrome/settings_bottom_row.h"

#include "ui/app/app_context.h"
#include "ui/app/start_page.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr ScreenClassChoice<int> kSidePadding{.fallback = 28, .mobile = 16, .terminal = 40};
} // namespace

SettingsBottomRow::SettingsBottomRow(AppContext& app, QMargins padding, const Look& look, QWidget* parent)
    : QWidget(parent), app_(app), padding_(padding), name_(new QLabel(this)),
      button_(new ExtendedButton(ExtendedButtonType::tertiary, look, this)) {
  name_->setTextFormat(Qt::PlainText);
  button_->setButtonSize(ExtendedButtonSize::medium);
  button_->setLeadingIcon(IconGlyph::gear);
  auto* row = new QHBoxLayout(this);
  row->setSpacing(0);
  row->addWidget(name_);
  row->addStretch(1);
  row->addWidget(button_);
  retranslateWith(this, [this](const L10n& l10n) { button_->setLabel(l10n.settings()); });
  connect(button_, &ExtendedButton::clicked, this, &SettingsBottomRow::settingsRequested);
  // Comes last because setLook reaches the row's layout through layout(), which must exist by
  // then.
  setLook(look);
}

void SettingsBottomRow::decide(const std::optional<DisplayPanel>& panel, const QList<Resource>& resources) {
  // Without a panel or an organization the name is emptied, so none from an earlier panel stays
  // behind.
  name_->setText(panel && panel->organization ? panel->organization->name : QString());
  const bool shown = isStartPage(app_, this, panel, resources);
  // Shown again only when it was hidden here, so a row not yet placed never opens as a window.
  if (!shown) {
    // A widget that was never shown also counts as hidden, so isHidden() alone would not tell the
    // two cases apart; the attribute is set once show or hide was called.
    hide();
  } else if (testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden()) {
    show();
  }
}

void SettingsBottomRow::setLook(const Look& look) {
  const AppTextTheme text;
  name_->setFont(forScreen(text.semibold20, text.semibold17, look.screen).font());
  QPalette colors = name_->palette();
  colors.setColor(QPalette::WindowText, look.panel.tertiaryText.value_or(QColor(Qt::black)));
  name_->setPalette(colors);
  const int side = kSidePadding.choose(look.screen);
  // The page's padding is added to the row's own at the sides only: a side of 16 and a left
  // padding of 10 give 26.
  layout()->setContentsMargins(side + padding_.left(), padding_.top(), side + padding_.right(),
                               padding_.bottom());
}
