/*
 * Lets the user type a host in a dialog and gives it back only once the form accepts it. show()
 * pushes the dialog with the earlier host filled in and waits for its result. The confirm button
 * and the field's submit signal both lead to confirm(), which finishes with the text, while the
 * close button finishes with nothing. The validator is installed by retext(), since its message
 * depends on the language.
 */
#include "ui/modals/custom_host_region_input.h"

#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/inputs/form.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"
#include "ui/utilities/validators.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const DialogWidths kWidths{.landscape = {.fallback = 0.5, .mobile = 0.6, .terminal = 0.28},
                           .portrait = {.fallback = 0.85, .mobile = 0.9}};
const ScreenClassChoice<int> kRadius{.fallback = 20, .mobile = 12, .terminal = 40};
const ScreenClassChoice<int> kSidePadding{.fallback = 40, .mobile = 20, .terminal = 80};
const ScreenClassChoice<int> kOuterGap{.fallback = 40, .mobile = 20, .terminal = 80};
const ScreenClassChoice<int> kInnerGap{.fallback = 24, .mobile = 12, .terminal = 48};

} // namespace

QCoro::Task<std::optional<QString>> CustomHostRegionInput::show(Navigator& navigator, const Look& look,
                                                                const std::optional<QString>& host) {
  auto* dialog = new CustomHostRegionInput(navigator, look, host);
  // Closing without a value comes through as an empty optional, which the caller can tell from a
  // typed host.
  co_return co_await navigator.pushForResult<QString>(dialog, routeName(), RouteKind::dialog);
}

CustomHostRegionInput::CustomHostRegionInput(Navigator& navigator, const Look& look,
                                             const std::optional<QString>& host)
    : DialogRoute(navigator, kWidths, look), title_(new QLabel(body())),
      close_(new ExtendedButton(ExtendedButtonType::square, look, body())),
      field_(new LabeledTextField(look, false, body())),
      confirm_(new ExtendedButton(ExtendedButtonType::primary, look, body())), form_(new Form(this)) {
  title_->setTextFormat(Qt::PlainText);
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);
  close_->setButtonSize(ExtendedButtonSize::large);
  close_->setSquareIcon(IconGlyph::xmark);
  close_->setBackgroundColor(QColor(Qt::transparent));
  field_->setText(host.value_or(QString()));
  // These only advise the on-screen keyboard; what counts as a host is decided by the validator.
  field_->editor()->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
  form_->add(field_);
  confirm_->setTrailingIcon(IconGlyph::chevronRight);
  confirm_->setExpand(true);

  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  auto* header = new QHBoxLayout;
  // The empty stretch has the same share as the close button, 1 to 5 to 1, which keeps the title
  // centred: of 700 pixels, gaps aside, each side gets 100 and the title 500.
  header->addStretch(1);
  header->addWidget(title_, 5);
  header->addWidget(close_, 1, Qt::AlignCenter);
  column->addLayout(header);
  auto* fields = new QVBoxLayout;
  fields->addWidget(field_);
  fields->addWidget(confirm_);
  // The fields must stay the second item of the column, as restyle() finds them by index 1 and
  // casts without a check.
  column->addLayout(fields);

  QObject::connect(close_, &QAbstractButton::clicked, this, [this] { finish(); });
  QObject::connect(confirm_, &QAbstractButton::clicked, this, [this] { confirm(); });
  QObject::connect(field_, &LabeledTextField::submitted, this, [this] { confirm(); });
  retext();
  restyle();
}

void CustomHostRegionInput::restyle() {
  const AppTextTheme text;
  const std::optional<ScreenClass> screen = look().screen;
  const TextStyle titleStyle = forScreen(text.semibold28, text.semibold17, screen);
  title_->setFont(titleStyle.font());
  const int side = kSidePadding.choose(screen);
  const int outer = kOuterGap.choose(screen);
  auto* fields = static_cast<QVBoxLayout*>(body()->layout()->itemAt(1)->layout());
  // Only the fields are padded; the column itself has no margins, so the header reaches the edges
  // of the body.
  fields->setContentsMargins(side, outer, side, outer);
  fields->setSpacing(kInnerGap.choose(screen));
  for (ExtendedButton* button : {close_, confirm_}) {
    button->setLook(look());
  }
  field_->setLook(look());
  setBodyShape(AppColorTheme().white, kRadius.choose(screen));
}

void CustomHostRegionInput::retext() {
  const L10n l10n = l10nOf(this);
  title_->setText(l10n.customDomain());
  field_->setLabel(l10n.customDomain());
  // The validator holds its own copy of the message, so a change of language needs a new one to
  // show the new text.
  field_->setValidator(
      [message = l10n.domainIncorrect()](const QString& typed) { return validateDomain(typed, message); });
  confirm_->setLabel(l10n.confirm());
}

void CustomHostRegionInput::confirm() {
  // When validation fails the dialog stays open with the typed text, and the awaiting caller goes
  // on waiting.
  if (form_->validate()) {
    finish(field_->text());
  }
}
