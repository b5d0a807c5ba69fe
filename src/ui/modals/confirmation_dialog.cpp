/*
 * Asks a yes/no question in a dialog and hands the answer to the awaiting caller as a plain bool.
 * show() pushes the dialog and waits; a button's finish() takes it off the navigator with true or
 * false, which resumes show(). The constructor builds the layout before it calls retext() and
 * restyle(), because restyle() reaches the layout through the body. Both run again later, when the
 * parent, language or look changes.
 */
#include "ui/modals/confirmation_dialog.h"

#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const DialogWidths kWidths{.landscape = {.fallback = 0.4, .mobile = 0.9},
                           .portrait = {.fallback = 0.85, .mobile = 0.9}};
const ScreenClassChoice<int> kPadding{.fallback = 24, .mobile = 20, .terminal = 48};
const ScreenClassChoice<int> kRadius{.fallback = 20, .mobile = 12};

QLabel* plainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

} // namespace

QCoro::Task<bool> ConfirmationDialog::show(Navigator& navigator, const Look& look, L10nTextKey title,
                                           L10nTextKey content, L10nTextKey confirmLabel) {
  auto* dialog = new ConfirmationDialog(navigator, look, title, content, confirmLabel);
  const std::optional<bool> answer =
      co_await navigator.pushForResult<bool>(dialog, QString(), RouteKind::dialog);
  // A press on the barrier finishes the dialog without a value, so the empty answer is read as a
  // refusal.
  co_return answer.value_or(false);
}

ConfirmationDialog::ConfirmationDialog(Navigator& navigator, const Look& look, L10nTextKey title,
                                       L10nTextKey content, L10nTextKey confirmLabel)
    : DialogRoute(navigator, kWidths, look), titleKey_(title), contentKey_(content),
      confirmKey_(confirmLabel), title_(plainLabel(body())), content_(plainLabel(body())),
      cancel_(new ExtendedButton(ExtendedButtonType::tertiary, look, body())),
      confirm_(new ExtendedButton(ExtendedButtonType::tertiary, look, body())) {
  auto* column = new QVBoxLayout(body());
  column->addWidget(title_);
  column->addWidget(content_);
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  actions->addWidget(cancel_);
  actions->addWidget(confirm_);
  column->addLayout(actions);
  QObject::connect(cancel_, &QAbstractButton::clicked, this, [this] { finish(false); });
  QObject::connect(confirm_, &QAbstractButton::clicked, this, [this] { finish(true); });
  // The dialog has no parent yet, so these texts are provisional: DialogRoute::event() calls
  // retext() again once it is placed in a window.
  retext();
  restyle();
}

void ConfirmationDialog::restyle() {
  const AppColorTheme theme;
  const AppTextTheme text;
  const int padding = kPadding.choose(look().screen);
  body()->layout()->setContentsMargins(padding, padding, padding, padding);
  // The gap between the rows follows the padding: 20 on a mobile screen gives 10, and 48 on a
  // terminal gives 24.
  body()->layout()->setSpacing(padding / 2);
  title_->setFont(forScreen(text.semibold20, text.semibold20, look().screen).font());
  content_->setFont(forScreen(text.regular17, text.regular17, look().screen).font());
  for (ExtendedButton* button : {cancel_, confirm_}) {
    button->setLook(look());
  }
  cancel_->setForegroundColor(theme.accent);
  // The confirm action takes the error colour to set it apart from cancel, as both buttons are of
  // the same tertiary type.
  confirm_->setForegroundColor(theme.error);
  setBodyShape(theme.white, kRadius.choose(look().screen));
}

void ConfirmationDialog::retext() {
  const L10n l10n = l10nOf(this);
  title_->setText(l10n.text(titleKey_));
  content_->setText(l10n.text(contentKey_));
  confirm_->setLabel(l10n.text(confirmKey_));
  cancel_->setLabel(l10n.cancel());
}
