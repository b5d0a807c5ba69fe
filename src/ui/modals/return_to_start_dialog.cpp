/*
 * Asks one question with two answers and ends with true or false, depending on the button clicked.
 * show() pushes the dialog on the navigator and passes on to its caller what finish() was given.
 * The constructor builds the label, buttons and layout before it calls retext() and restyle(),
 * since both reach into them. A later change of look or language needs just these two methods
 * again, not a new layout.
 */
#include "ui/modals/return_to_start_dialog.h"

#include "ui/app/navigator.h"
#include "ui/chrome/activity_timeout.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const DialogWidths kWidths{.landscape = {.fallback = 0.7, .mobile = 0.9, .terminal = 0.4},
                           .portrait = {.fallback = 0.85, .mobile = 0.9}};
const ScreenClassChoice<int> kPadding{.fallback = 40, .mobile = 24, .terminal = 80};
const ScreenClassChoice<int> kRadius{.fallback = 20, .mobile = 12, .terminal = 40};

} // namespace

QCoro::Task<std::optional<bool>> ReturnToStartDialog::show(Navigator& navigator, const Look& look,
                                                           std::chrono::milliseconds untouched) {
  auto* dialog = new ReturnToStartDialog(navigator, look, untouched);
  co_return co_await navigator.pushForResult<bool>(dialog, routeName(), RouteKind::dialog);
}

ReturnToStartDialog::ReturnToStartDialog(Navigator& navigator, const Look& look,
                                         std::chrono::milliseconds untouched)
    : DialogRoute(navigator, kWidths, look), question_(new QLabel(body())),
      backToStart_(new ExtendedButton(ExtendedButtonType::secondary, look, body())),
      continue_(new ExtendedButton(ExtendedButtonType::primary, look, body())) {
  // Keeps the label from guessing at rich text, so a translation with markup characters shows as
  // written.
  question_->setTextFormat(Qt::PlainText);
  question_->setWordWrap(true);
  question_->setAlignment(Qt::AlignCenter);
  backToStart_->setExpand(true);
  continue_->setExpand(true);
  auto* column = new QVBoxLayout(body());
  column->addWidget(question_);
  auto* row = new QHBoxLayout;
  row->addWidget(backToStart_, 1);
  row->addWidget(continue_, 1);
  column->addLayout(row);
  QObject::connect(backToStart_, &QAbstractButton::clicked, this, [this] { finish(true); });
  QObject::connect(continue_, &QAbstractButton::clicked, this, [this] { finish(false); });
  new ActivityTimeout(this, navigator, untouched);
  // A virtual call in a constructor runs the version of the class being built, so these two calls
  // belong here and not in a base constructor.
  retext();
  restyle();
}

void ReturnToStartDialog::restyle() {
  const AppColorTheme theme;
  const AppTextTheme text;
  const int padding = kPadding.choose(look().screen);
  // The cast holds because the constructor gives the body a QVBoxLayout; change both together.
  auto* column = static_cast<QVBoxLayout*>(body()->layout());
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(padding);
  // Item 0 is the question and item 1 the row of buttons. Anything inserted before the row shifts
  // this index, and layout() is null for an item that holds a widget.
  column->itemAt(1)->layout()->setSpacing(padding);
  const TextStyle style = forScreen(text.semibold28, text.semibold24, look().screen);
  question_->setFont(style.font());
  QPalette colors = question_->palette();
  // A QLabel draws its text in the WindowText colour.
  colors.setColor(QPalette::WindowText, look().panel.secondaryText.value_or(theme.textPrimary));
  question_->setPalette(colors);
  backToStart_->setLook(look());
  continue_->setLook(look());
  // The panel's opacity goes into the body's fill alone; the question's colour is set without it.
  setBodyShape(applyOpacity(look().panel.inputBackground.value_or(theme.white), look().panel.inputOpacity),
               kRadius.choose(look().screen));
}

void ReturnToStartDialog::retext() {
  const L10n l10n = l10nOf(this);
  question_->setText(l10n.confirmGoBack());
  backToStart_->setLabel(l10n.backToStart());
  continue_->setLabel(l10n.continueStr());
}
