/*
 * Checks one form answer against its list of rules in a fixed order: required, max, min, email,
 * postal code. The order of the list itself matters only between rules of the same kind. The
 * message is worked out up front, and each check returns at once when it fails. An absent answer
 * is treated as empty text.
 */
#include "ui/utilities/list_rules_validator.h"

#include "core/domain/checkout_form/nested_keys.h"
#include "l10n/l10n.h"
#include "ui/utilities/postal_code_patterns.h"
#include "ui/utilities/validators.h"

#include <QRegularExpression>

namespace {
QString messageFor(const QStringList& serverMessages, const L10n& l10n) {
  if (serverMessages.isEmpty()) {
    return l10n.pleaseCheckYourInput();
  }
  // The blank before the bracket goes too, so "Name [first_name] is missing" becomes "Name is
  // missing" with a single space.
  static const QRegularExpression bracketedKey(QStringLiteral(R"( \[[^\]]+\])"));
  return QString(serverMessages.first()).remove(bracketedKey);
}

// The limit of the first rule with this prefix ("max:" gives 50 for "max:50"); a rule without an integer
// after its last ":" sets no limit.
std::optional<qsizetype> lengthLimit(const QStringList& rules, QStringView prefix) {
  for (const QString& rule : rules) {
    if (rule.startsWith(prefix)) {
      bool isNumber = false;
      const qsizetype limit = rule.mid(rule.lastIndexOf(u':') + 1).toLongLong(&isNumber);
      // The first rule with the prefix settles it, even without a number; a later one is not
      // tried.
      return isNumber ? std::optional(limit) : std::nullopt;
    }
  }
  return std::nullopt;
}

// The pattern of the country that the first postal-code rule with a known country names.
std::optional<QRegularExpression> postalCodePatternOf(const QStringList& rules, const QJsonObject& answers) {
  for (const QString& rule : rules) {
    if (!rule.startsWith(u"zip_code")) {
      continue;
    }
    // "zip_code:address.country" looks up "address.country" among the answers; a missing or
    // non-text country moves on to the next rule.
    const auto country = getNestedKey(answers, rule.mid(rule.lastIndexOf(u':') + 1));
    if (country && country->isString()) {
      if (auto pattern = postalCodePattern(country->toString())) {
        return pattern;
      }
    }
  }
  return std::nullopt;
}
} // namespace

std::optional<QString> validateInputWithListRules(const std::optional<QString>& value,
                                                  const std::optional<QStringList>& rules,
                                                  const QStringList& serverMessages,
                                                  const QJsonObject& answers, const L10n& l10n) {
  const QString message = messageFor(serverMessages, l10n);
  if (!rules || rules->isEmpty()) {
    return std::nullopt;
  }
  const QString text = value.value_or(QString());
  if (rules->contains(u"required") && text.isEmpty()) {
    return message;
  }
  // Limits are inclusive and count UTF-16 units: with "max:50", 50 units pass and 51 fail.
  if (const auto max = lengthLimit(*rules, u"max:"); max && text.size() > *max) {
    return message;
  }
  // An empty answer is not exempt when "required" is absent: with "min:3" its size 0 fails here.
  if (const auto min = lengthLimit(*rules, u"min:"); min && text.size() < *min) {
    return message;
  }
  // The email check is case-sensitive, so capitals and surrounding blanks are evened out for it
  // alone; the length checks above counted those blanks.
  if (rules->contains(u"email:filter") && !isValidEmail(text.toLower().trimmed())) {
    return message;
  }
  if (const auto pattern = postalCodePatternOf(*rules, answers);
      pattern && !pattern->match(text).hasMatch()) {
    // An empty code gets the field's own message, as the wrong-code text is for something typed.
    return text.isEmpty() ? message : l10n.wrongZipCode();
  }
  return std::nullopt;
}
