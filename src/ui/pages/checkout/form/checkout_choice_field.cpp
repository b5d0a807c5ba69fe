/*
 * Turns a component's options, or the country table, into drop-down rows and translates between
 * row indexes and stored answers. The rows and choices_ share one order, so an index reported by
 * the drop-down finds its choice directly. A pick goes out as a single value or as an array, and
 * incoming answers pass through chosenFor to become the rows to mark. The last answers received
 * are kept, so that the rows can be rebuilt in another language with their selection.
 */
#include "ui/pages/checkout/form/checkout_choice_field.h"

#include "iso_2_emoji_flag/iso_2_emoji_flag.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/pages/checkout/form/checkout_field.h"
#include "ui/utilities/countries_utils.h"

#include <QEvent>
#include <QJsonArray>
#include <QVBoxLayout>

namespace {

QList<CheckoutChoiceField::Choice> optionChoices(const CheckoutComponent& component) {
  QList<CheckoutChoiceField::Choice> choices;
  for (const CheckoutComponentOption& option : component.options.value_or(QList<CheckoutComponentOption>{})) {
    choices.append({{option.label, QString()}, option.value, {option.value}});
  }
  return choices;
}

// A row of the country table may name several codes ("GP, BL, MF"): it stores the first and
// accepts each.
QList<CheckoutChoiceField::Choice> countryChoices(const Locale& locale) {
  QList<CheckoutChoiceField::Choice> choices;
  for (const PhoneNumberMaskParserCountry& country : CountriesUtils::countries()) {
    const QStringList codes = country.isoCode.split(u',', Qt::SkipEmptyParts);
    QList<QJsonValue> accepted;
    for (const QString& code : codes) {
      // Splitting "GP, BL, MF" at the commas leaves " BL" with its space; untrimmed, it would not
      // match a stored "BL".
      accepted.append(code.trimmed());
    }
    // A row without a code has nothing to store, and first() below needs a list that is not empty.
    if (accepted.isEmpty()) {
      continue;
    }
    const QString first = accepted.first().toString();
    // The first code also gives the name and the flag: a stored "MF" marks the row shown as GP,
    // and picking that row stores "GP".
    choices.append(
        {{CountriesUtils::countryNameByCode(locale, first), iso2EmojiFlag(first)}, first, accepted});
  }
  return choices;
}

} // namespace

CheckoutChoiceField::CheckoutChoiceField(const CheckoutComponent& component, const QJsonObject& values,
                                         const Look& look, QWidget* parent)
    : CheckoutFieldControl(parent), component_(component), values_(values),
      dropdown_(new SelectionDropdownButton(component.type == CheckoutComponentType::multiSelect
                                                ? SelectionDropdownButton::Mode::multiple
                                                : SelectionDropdownButton::Mode::single,
                                            look, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(dropdown_);
  dropdown_->setLabel(CheckoutField::fieldLabel(component));
  // The language is looked up at each check, so a message follows the language of that moment.
  dropdown_->setValidator([this](bool hasValue) {
    return CheckoutField::requiredChoiceMessage(component_, hasValue, l10nOf(this));
  });
  // Filled before the signals below are connected, so that marking the stored answer is not sent
  // out as a new one.
  buildChoices();
  QObject::connect(dropdown_, &SelectionDropdownButton::chosenItem, this,
                   [this](int index) { Q_EMIT answered(choices_.value(index).stored); });
  QObject::connect(dropdown_, &SelectionDropdownButton::chosenItemsChanged, this,
                   [this](const QList<int>& chosen) {
                     // Unpicking the last row emits an empty array and does not remove the answer.
                     QJsonArray stored;
                     for (int index : chosen) {
                       stored.append(choices_.value(index).stored);
                     }
                     Q_EMIT answered(stored);
                   });
}

// The items go in before the selection, because the chosen indexes refer to the new rows.
void CheckoutChoiceField::buildChoices() {
  choices_ = component_.type == CheckoutComponentType::country ? countryChoices(l10nOf(this).locale())
                                                               : optionChoices(component_);
  QList<SelectionItem> items;
  for (const Choice& choice : choices_) {
    items.append(choice.item);
  }
  dropdown_->setItems(items);
  dropdown_->setChosen(chosenFor(CheckoutField::selectedValue(component_, values_)));
}

// With rows "a", "b" and "c", the multiple answer ["c", "x", "c", "a"] gives [2, 0]: the order of
// the answer is kept, unknown values and repeats are dropped. A multiple answer that is not an
// array reads as an empty one.
QList<int> CheckoutChoiceField::chosenFor(const std::optional<QJsonValue>& answer) const {
  const auto rowOf = [this](const QJsonValue& value) -> int {
    for (int index = 0; index < choices_.size(); ++index) {
      // JSON values of different types are never equal, so the string "1" does not match the
      // number 1.
      if (choices_[index].accepted.contains(value)) {
        return index;
      }
    }
    return -1;
  };
  QList<int> chosen;
  if (!answer) {
    return chosen;
  }
  if (!isMultiple()) {
    if (const int row = rowOf(*answer); row >= 0) {
      chosen.append(row);
    }
    return chosen;
  }
  // A multiple choice is a list; each element the first row that accepts it, the rest dropped.
  for (const QJsonValue& element : answer->toArray()) {
    const int row = rowOf(element);
    if (row >= 0 && !chosen.contains(row)) {
      chosen.append(row);
    }
  }
  return chosen;
}

void CheckoutChoiceField::setLook(const Look& look) {
  dropdown_->setLook(look);
}

void CheckoutChoiceField::applyAnswers(const QJsonObject& values) {
  values_ = values;
  dropdown_->setChosen(chosenFor(CheckoutField::selectedValue(component_, values)));
}

// The drop-down judges its own selection through the validator; the answers passed in are only
// kept for a later rebuild.
bool CheckoutChoiceField::validate(const QJsonObject& values) {
  values_ = values;
  return dropdown_->validate();
}

// Only country names are made from the locale; the labels of other options come with the component
// and need no rebuild.
void CheckoutChoiceField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && component_.type == CheckoutComponentType::country) {
    buildChoices();
  }
  CheckoutFieldControl::changeEvent(event);
}

std::optional<QString> CheckoutChoiceField::error() const {
  return dropdown_->error();
}
