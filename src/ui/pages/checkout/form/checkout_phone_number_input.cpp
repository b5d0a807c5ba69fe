/*
 * Takes a phone number as typed, lays it out by a country's mask and publishes it only once it is
 * a valid international number. Each edit passes through the formatter for display and through
 * onEdited() for the answer, which is held in formattedValue_ apart from the visible text. The
 * validator needs both: the text for the rules and formattedValue_ for the number itself. The
 * country, taken from the stored number, the locale or the menu, affects the mask and flag but not
 * the answer.
 */
#include "ui/pages/checkout/form/checkout_phone_number_input.h"

#include "iso_2_emoji_flag/iso_2_emoji_flag.h"
#include "ui/app/navigator.h"
#include "ui/kit/inputs/focus_chain.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/pages/checkout/form/checkout_field.h"
#include "ui/pages/checkout/form/phone_country_menu.h"
#include "ui/theming/app_text_theme.h"
#include "ui/utilities/countries_utils.h"
#include "ui/utilities/list_rules_validator.h"
#include "ui/utilities/phone_numbers.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CheckoutPhoneNumberInput::CheckoutPhoneNumberInput(const CheckoutComponent& component,
                                                   const CheckoutForm& form, const QJsonObject& values,
                                                   bool isRequired, const Look& look, Navigator* navigator,
                                                   QWidget* parent)
    : CheckoutFieldControl(parent), component_(component),
      serverMessages_(CheckoutField::errorMessages(component, form)), isRequired_(isRequired), look_(look),
      navigator_(navigator), initialValue_(CheckoutField::selectedText(component, values)),
      formattedValue_(initialValue_), values_(values), field_(new LabeledTextField(look, false, this)),
      flag_(new QPushButton) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(field_);
  flag_->setFlat(true);
  // The menu never takes the focus, so traversal goes from field to field past it.
  flag_->setFocusPolicy(Qt::NoFocus);
  flag_->setCursor(Qt::PointingHandCursor);
  field_->setPrefix(flag_);
  field_->editor()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  // The mask is read from country_ on each run, so a country picked later applies from the next
  // edit on without setting the formatter again.
  field_->setFormatters({[this](const QString& edited) {
    return PhoneNumbers::layOut(PhoneNumbers::typedDigits(edited), country_.mask);
  }});
  // The country has to be settled before the stored number is filled in, because its mask lays
  // that number out.
  chooseCountry();
  if (initialValue_) {
    // Filling in the stored number is no edit: signals are blocked and onEdited() is connected
    // only further down, so formattedValue_ keeps the stored text as it came.
    const QSignalBlocker quiet(field_);
    field_->setText(PhoneNumbers::layOut(PhoneNumbers::typedDigits(*initialValue_), country_.mask));
  }
  // The order matters. An optional field without digits passes before any rule is asked; then the
  // rules and server messages get their say; last, text that satisfies them is still refused if
  // onEdited() could make no valid number of it.
  field_->setValidator([this](const QString& text) -> std::optional<QString> {
    if (PhoneNumbers::typedDigits(text).isEmpty() && !isRequired_) {
      return std::nullopt;
    }
    if (std::optional<QString> message =
            validateInputWithListRules(text, component_.validation, serverMessages_, values_, l10nOf(this))) {
      return message;
    }
    if (!formattedValue_) {
      return l10nOf(this).pleaseCheckYourInput();
    }
    return std::nullopt;
  });
  QObject::connect(field_, &LabeledTextField::textChanged, this, &CheckoutPhoneNumberInput::onEdited);
  // The mask moves the digits around: the next one typed goes at the end.
  auto* line = qobject_cast<QLineEdit*>(field_->editor());
  // textEdited fires for the visitor's edits and not for setText(), so text set by code leaves the
  // cursor to the field.
  QObject::connect(line, &QLineEdit::textEdited, line,
                   [line] { line->setCursorPosition(line->text().size()); });
  QObject::connect(field_, &LabeledTextField::submitted, this, [this] { moveFocusOn(field_->editor()); });
  QObject::connect(flag_, &QPushButton::clicked, this, &CheckoutPhoneNumberInput::openMenu);
  retext();
  setLook(look);
}

// Goes by the number the field was created with, not by what was typed since. If that is absent or
// matches no country, the locale decides.
void CheckoutPhoneNumberInput::chooseCountry() {
  const std::optional<PhoneNumberMaskParserCountry> stored = CountriesUtils::countryByNumber(initialValue_);
  setCountry(stored ? *stored : CountriesUtils::deviceLocaleCountry(l10nOf(this).locale()));
}

// The code may list several countries sharing a mask; the flag shows the first, so "US, CA" gives
// the US flag. Text already in the field is not laid out again here.
void CheckoutPhoneNumberInput::setCountry(const PhoneNumberMaskParserCountry& country) {
  country_ = country;
  flag_->setText(iso2EmojiFlag(country.isoCode.section(u',', 0, 0).trimmed()));
}

// Has three outcomes. No digits takes the answer out, a valid number publishes it, and a
// half-typed one sends nothing but leaves formattedValue_ empty, which makes the validator refuse
// the text.
void CheckoutPhoneNumberInput::onEdited(const QString& text) {
  const QString digits = PhoneNumbers::typedDigits(text);
  if (digits.isEmpty()) {
    formattedValue_.reset();
    Q_EMIT answerRemoved();
    return;
  }
  formattedValue_ = PhoneNumbers::validInternational(digits);
  if (formattedValue_) {
    Q_EMIT answered(*formattedValue_);
  }
}

void CheckoutPhoneNumberInput::openMenu() {
  if (!navigator_) {
    return;
  }
  // The menu is placed in the navigator's coordinates. mapTo() requires the navigator to be an
  // ancestor of the field's box.
  const QRect place(field_->box()->mapTo(navigator_, QPoint(0, 0)), field_->box()->size());
  auto* menu = new PhoneCountryMenu(*navigator_, look_, country_, place);
  QObject::connect(menu, &PhoneCountryMenu::chosen, this, &CheckoutPhoneNumberInput::setCountry);
  navigator_->push(menu, QStringLiteral("PhoneCountryMenu"), RouteKind::overlay);
}

void CheckoutPhoneNumberInput::setLook(const Look& look) {
  look_ = look;
  field_->setLook(look);
  const AppTextTheme text;
  flag_->setFont(forScreen(text.regular20, text.regular17, look.screen).font());
}

void CheckoutPhoneNumberInput::applyAnswers(const QJsonObject& values) {
  // The text stays as typed, and with it what it is worth; the answers serve the rules only.
  values_ = values;
}

bool CheckoutPhoneNumberInput::validate(const QJsonObject& values) {
  values_ = values;
  return field_->validate();
}

// The star follows the component's own flag, while the validator goes by the isRequired_ passed in
// by the creator.
void CheckoutPhoneNumberInput::retext() {
  const QString label = l10nOf(this).mobileNumber();
  field_->setLabel(component_.required.value_or(false) ? label + QStringLiteral("*") : label);
}

void CheckoutPhoneNumberInput::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retext();
    // The fallback country depends on the locale, so it is worked out again along with the label.
    chooseCountry();
  }
  CheckoutFieldControl::changeEvent(event);
}

std::optional<QString> CheckoutPhoneNumberInput::error() const {
  return field_->error();
}
