/*
 * Keeps a yes-or-no answer, its drawn box and its error line in step. A tap flips the answer,
 * emits it and then checks it, while an answer coming in from outside is only shown and never
 * emitted again. The error line stays hidden until a tap or a call of validate has marked the
 * control as touched, so a fresh form opens without messages.
 */
#include "ui/pages/checkout/form/checkout_checkbox.h"

#include "ui/kit/inputs/raw_checkbox.h"
#include "ui/kit/inputs/tap_row.h"
#include "ui/kit/layout/scroll_into_view.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/text/safe_rich_text.h"
#include "ui/pages/checkout/form/checkout_field.h"
#include "ui/pages/checkout/form/checkout_form_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Only a stored true ticks the box; any other kind of answer counts as unticked.
bool isTicked(const CheckoutComponent& component, const QJsonObject& values) {
  const std::optional<QJsonValue> value = CheckoutField::selectedValue(component, values);
  return value && value->isBool() && value->toBool();
}

} // namespace

// The row is made before the box because the box takes it as its parent; members are initialised
// in the order the header declares them, so row_ must stay above box_ there.
CheckoutCheckbox::CheckoutCheckbox(const CheckoutComponent& component, const QJsonObject& values,
                                   bool isRequired, const Look& look, QWidget* parent)
    : CheckoutFieldControl(parent), component_(component), isRequired_(isRequired),
      checked_(isTicked(component, values)), row_(new TapRow(this)), box_(new RawCheckbox(look, row_)),
      label_(nullptr), errorLine_(new QLabel(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* line = new QHBoxLayout(row_);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(box_, 0, Qt::AlignTop);
  // The drawn box is named by the text of its label: that is what the visitor agrees to.
  if (component.isHtml.value_or(false)) {
    // The server's HTML, shown safely; its links are reported and never toggle the box.
    auto* html = new SafeRichText(row_);
    html->setHtml(component.label.value_or(QString()));
    QObject::connect(html, &SafeRichText::linkActivated, this, &CheckoutCheckbox::linkActivated);
    // Read back after setHtml, so that the name is the visible text without its tags.
    box_->setAccessibleName(html->plainText());
    label_ = html;
  } else {
    auto* text = new QLabel(component.label.value_or(QString()), row_);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    box_->setAccessibleName(text->text());
    label_ = text;
  }
  line->addWidget(label_, 1);
  column->addWidget(row_);
  column->addWidget(errorLine_);
  errorLine_->setTextFormat(Qt::PlainText);
  errorLine_->setWordWrap(true);
  errorLine_->hide();
  box_->setChecked(checked_);
  QObject::connect(row_, &TapRow::tapped, this, &CheckoutCheckbox::toggle);
  // Comes last because it reads the row's layout and label_, which both have to exist by then.
  setLook(look);
}

void CheckoutCheckbox::setLook(const Look& look) {
  const CheckoutFormStyles styles(look);
  box_->setLook(look);
  // The cast relies on the constructor having given the row a QHBoxLayout.
  static_cast<QHBoxLayout*>(row_->layout())->setSpacing(styles.gap());
  if (auto* text = qobject_cast<QLabel*>(label_)) {
    styles.applyText(text);
  } else if (auto* html = qobject_cast<SafeRichText*>(label_)) {
    html->setTextStyle(styles.textStyle().font(), styles.secondary());
    html->setLinkColor(styles.accent());
  }
  styles.applyError(errorLine_);
}

// The emit may bring the stored answers straight back through applyAnswers, which sets checked_
// anew. The check therefore comes after it and judges the value that was left standing.
void CheckoutCheckbox::toggle() {
  checked_ = !checked_;
  touched_ = true;
  box_->setChecked(checked_);
  Q_EMIT answered(checked_);
  check();
}

void CheckoutCheckbox::applyAnswers(const QJsonObject& values) {
  checked_ = isTicked(component_, values);
  box_->setChecked(checked_);
  if (touched_) {
    check();
  }
}

// Judges checked_ and not the answers passed in. Marking the control as touched makes later
// changes refresh the message, so it goes away as soon as the box is ticked.
bool CheckoutCheckbox::validate(const QJsonObject&) {
  touched_ = true;
  const bool valid = check();
  if (!valid) {
    scrollIntoView(this);
  }
  return valid;
}

// Fails in one case only, a required box that is not ticked. It sets error_ and the visible line
// together, so error() and the screen agree.
bool CheckoutCheckbox::check() {
  const bool valid = !isRequired_ || checked_;
  error_ = valid ? std::nullopt : std::optional<QString>(l10nOf(this).pleaseCheckYourInput());
  errorLine_->setText(error_.value_or(QString()));
  errorLine_->setVisible(!valid);
  return valid;
}
