/*
 * Draws a group of radio rows and keeps the chosen option's value rather than its index. A tap
 * goes through choose(), which updates value_, the marks and the error line before it emits the
 * answer; published answers come back through applyAnswers() and change only value_ and the marks.
 * rows_, radios_ and texts_ are filled together and share one index, which is also the option's
 * index in the component.
 */
#include "ui/pages/checkout/form/checkout_radio_select.h"

#include "ui/kit/inputs/raw_radio.h"
#include "ui/kit/inputs/tap_row.h"
#include "ui/kit/layout/scroll_into_view.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/pages/checkout/form/checkout_field.h"
#include "ui/pages/checkout/form/checkout_form_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr ScreenClassChoice<int> kBelowTitle{.fallback = 16, .mobile = 10, .terminal = 32};
constexpr ScreenClassChoice<int> kBetweenRows{.fallback = 16, .terminal = 32};
} // namespace

CheckoutRadioSelect::CheckoutRadioSelect(const CheckoutComponent& component, const QJsonObject& values,
                                         bool isRequired, const Look& look, QWidget* parent)
    : CheckoutFieldControl(parent), component_(component), isRequired_(isRequired), look_(look),
      value_(CheckoutField::selectedValue(component, values)), title_(new QLabel(this)),
      errorLine_(new QLabel(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->setText(component.label.value_or(QString()));
  // A hidden title takes its bottom margin with it, so a group without a label starts directly
  // with its first row.
  title_->setVisible(component.label.has_value());
  column->addWidget(title_);
  const QList<CheckoutComponentOption> options = component.options.value_or(QList<CheckoutComponentOption>{});
  for (int index = 0; index < options.size(); ++index) {
    auto* row = new TapRow(this);
    auto* line = new QHBoxLayout(row);
    auto* radio = new RawRadio(look, row);
    auto* text = new QLabel(options[index].label, row);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    line->addWidget(radio, 0, Qt::AlignVCenter);
    line->addWidget(text, 1);
    column->addWidget(row);
    rows_.append(row);
    radios_.append(radio);
    texts_.append(text);
    // The index is captured by value and stays right because rows are neither removed nor
    // reordered after construction.
    QObject::connect(row, &TapRow::tapped, this, [this, index] { choose(index); });
  }
  column->addWidget(errorLine_);
  errorLine_->setTextFormat(Qt::PlainText);
  errorLine_->setWordWrap(true);
  errorLine_->hide();
  markChosen();
  setLook(look);
}

void CheckoutRadioSelect::setLook(const Look& look) {
  look_ = look;
  const CheckoutFormStyles styles(look);
  styles.applyTitle(title_);
  title_->setContentsMargins(0, 0, 0, kBelowTitle.choose(look.screen));
  for (int index = 0; index < rows_.size(); ++index) {
    radios_[index]->setLook(look);
    styles.applyText(texts_[index]);
    // The space between rows is the top margin of the lower one. The first row has none, since the
    // title's bottom margin already separates it: on a terminal, 32 below the title, then 32 above
    // the second row.
    rows_[index]->layout()->setContentsMargins(0, index == 0 ? 0 : kBetweenRows.choose(look.screen), 0, 0);
    // The cast holds because the constructor gives every row a QHBoxLayout.
    static_cast<QHBoxLayout*>(rows_[index]->layout())->setSpacing(styles.gap());
  }
  styles.applyError(errorLine_);
}

void CheckoutRadioSelect::choose(int index) {
  // The options can be read unchecked here: a tap needs a row, and rows exist only when the
  // component has options.
  const QJsonValue option = component_.options->at(index).value;
  // An empty value_ equals no option, so the first tap in an unanswered group always gets past
  // this test.
  if (value_ == option) {
    return;
  }
  value_ = option;
  markChosen();
  showError(std::nullopt);
  Q_EMIT answered(option);
}

void CheckoutRadioSelect::markChosen() {
  const QList<CheckoutComponentOption> options =
      component_.options.value_or(QList<CheckoutComponentOption>{});
  for (int index = 0; index < radios_.size(); ++index) {
    // JSON values compare by type as well, so a stored text "1" does not mark an option whose
    // value is the number 1. Options with equal values are marked together.
    radios_[index]->setSelected(value_ == options[index].value);
  }
}

// The error line stays as it is; only a tap or the next check changes it.
void CheckoutRadioSelect::applyAnswers(const QJsonObject& values) {
  value_ = CheckoutField::selectedValue(component_, values);
  markChosen();
}

// Judges value_ and ignores the answers passed in, so they must have arrived through
// applyAnswers() or a tap before. A failed check also scrolls the group into view.
bool CheckoutRadioSelect::validate(const QJsonObject&) {
  const bool valid = !isRequired_ || value_.has_value();
  showError(valid ? std::nullopt : std::optional<QString>(l10nOf(this).pleaseCheckYourInput()));
  if (!valid) {
    scrollIntoView(this);
  }
  return valid;
}

// Keeps error_ and the visible line in step, so error() reports exactly what is shown.
void CheckoutRadioSelect::showError(const std::optional<QString>& error) {
  error_ = error;
  errorLine_->setText(error.value_or(QString()));
  errorLine_->setVisible(error.has_value());
}
