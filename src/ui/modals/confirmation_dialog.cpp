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

const DialogWidths kWidths{{0.4, 0.9, {}, {}, 0.4}, {0.85, 0.9, {}, {}, 0.85}};
const ScreenClassChoice<int> kPadding{24, 20, {}, {}, 48};

QLabel* plainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

} // namespace

QCoro::Task<bool> ConfirmationDialog::show(Navigator& navigator, const Look& look, const QString& title,
                                           const QString& content, const QString& confirmLabel) {
  auto* dialog = new ConfirmationDialog(navigator, look, title, content, confirmLabel);
  const std::optional<bool> answer = co_await navigator.pushForResult<bool>(dialog, QString(), RouteKind::dialog);
  co_return answer.value_or(false);
}

ConfirmationDialog::ConfirmationDialog(Navigator& navigator, const Look& look, const QString& title,
                                       const QString& content, const QString& confirmLabel)
    : DialogRoute(navigator, kWidths, look), title_(plainLabel(title, body())), content_(plainLabel(content, body())),
      cancel_(new ExtendedButton(ExtendedButtonType::tertiary, look, body())),
      confirm_(new ExtendedButton(ExtendedButtonType::tertiary, look, body())) {
  confirm_->setLabel(confirmLabel);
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
  retext();
  restyle();
}

void ConfirmationDialog::restyle() {
  const AppColorTheme theme;
  const AppTextTheme text;
  const bool terminal = look().isTerminal();
  const int padding = kPadding.choose(look().screen);
  body()->layout()->setContentsMargins(padding, padding, padding, padding);
  body()->layout()->setSpacing(padding / 2);
  title_->setFont((terminal ? scale(text.semibold20) : text.semibold20).font());
  content_->setFont((terminal ? scale(text.regular17) : text.regular17).font());
  for (ExtendedButton* button : {cancel_, confirm_}) {
    button->setLook(look());
  }
  cancel_->setForegroundColor(theme.accent);
  confirm_->setForegroundColor(theme.error);
  setBodyShape(theme.white, look().isPhone() ? 12 : 20);
}

void ConfirmationDialog::retext() {
  cancel_->setLabel(l10nOf(this).cancel());
}
