/*
 * Wraps a labelled text field for three kinds of component and publishes its text on every change.
 * The type decides the field's shape, keyboard hints and filter once, in the constructor. The
 * validator reads values_ when it runs, so applyAnswers() and validate() both refresh that copy to
 * let rules see the other answers.
 */
#include "ui/pages/checkout/form/checkout_text_field.h"

#include "ui/kit/inputs/focus_chain.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/pages/checkout/form/checkout_field.h"
#include "ui/utilities/list_rules_validator.h"

#include <QVBoxLayout>

namespace {

// Keeps the ASCII digits alone: "12.5" becomes "125", a minus sign is dropped, and so are digits
// of other scripts, which QChar::isDigit() would accept.
QString digitsOnly(const QString& edited) {
  QString digits;
  for (const QChar c : edited) {
    if (c >= u'0' && c <= u'9') {
      digits.append(c);
    }
  }
  return digits;
}

} // namespace

CheckoutTextField::CheckoutTextField(const CheckoutComponent& component, const CheckoutForm& form,
                                     const QJsonObject& values, const Look& look, QWidget* parent)
    : CheckoutFieldControl(parent), component_(component),
      serverMessages_(CheckoutField::errorMessages(component, form)), values_(values),
      field_(new LabeledTextField(look, component.type == CheckoutComponentType::textarea, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(field_);
  field_->setLabel(CheckoutField::fieldLabel(component));
  Qt::InputMethodHints hints = Qt::ImhNone;
  if (component.type == CheckoutComponentType::number) {
    hints = Qt::ImhDigitsOnly;
    // The hint merely steers on-screen keyboards; the formatter is what keeps other characters out
    // when they are typed or pasted on a desktop.
    field_->setFormatters({digitsOnly});
  } else if (component.type == CheckoutComponentType::textarea) {
    hints = Qt::ImhMultiLine;
  } else if (component.inputType == QStringLiteral("email")) {
    hints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
  }
  field_->editor()->setInputMethodHints(hints);
  // Only the single-line text field honours "disabled"; a textarea or number stays editable.
  field_->setReadOnly(component.type == CheckoutComponentType::text && component.disabled.value_or(false));
  // The text is filled in before textChanged is connected, so showing the stored answer does not
  // publish it again.
  field_->setText(CheckoutField::selectedText(component, values).value_or(QString()));
  field_->setValidator([this](const QString& text) {
    return validateInputWithListRules(text, component_.validation, serverMessages_, values_, l10nOf(this));
  });
  // An emptied field publishes the empty text as its answer; answerRemoved() is not used here.
  QObject::connect(field_, &LabeledTextField::textChanged, this,
                   [this](const QString& text) { Q_EMIT answered(text); });
  QObject::connect(field_, &LabeledTextField::submitted, this, [this] { moveFocusOn(field_->editor()); });
}

void CheckoutTextField::setLook(const Look& look) {
  field_->setLook(look);
}

void CheckoutTextField::applyAnswers(const QJsonObject& values) {
  values_ = values;
  // The stored answer is what was typed; setText leaves an equal text, and so the cursor, alone.
  if (const std::optional<QString> text = CheckoutField::selectedText(component_, values)) {
    field_->setText(*text);
  }
}

bool CheckoutTextField::validate(const QJsonObject& values) {
  // Must come before the check, because the validator takes the other answers from values_ and not
  // from an argument.
  values_ = values;
  return field_->validate();
}

std::optional<QString> CheckoutTextField::error() const {
  return field_->error();
}
