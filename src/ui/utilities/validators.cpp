#include "ui/utilities/validators.h"

#include "ui/utilities/ecmascript_pattern.h"

namespace {
const QRegularExpression& emailPattern() {
  static const QRegularExpression pattern = ecmaScriptPattern(
      QStringLiteral(R"(^[_a-z0-9]+(?:[.-][_a-z0-9]+)*@[a-z0-9-]+(?:\.[a-z0-9-]+)*\.[a-z]{2,10}$)"));
  return pattern;
}

// Labels of 1 to 63 letters, digits, "-" or "_", not starting or ending with "-", no "_" after other
// characters of a label; at least two labels; at most 253 characters and an optional final ".".
const QRegularExpression& domainPattern() {
  static const QRegularExpression pattern = ecmaScriptPattern(
      QStringLiteral(R"(^(?=.{1,253}\.?$)(?:(?!-|[^.]+_)[A-Za-z0-9-_]{1,63}(?<!-)(?:\.|$)){2,}$)"));
  return pattern;
}

std::optional<QString> unlessMatching(const QRegularExpression& pattern, const std::optional<QString>& value,
                                      const QString& message) {
  if (pattern.match(value.value_or(QString())).hasMatch()) {
    return std::nullopt;
  }
  return message;
}
} // namespace

std::optional<QString> validateEmail(const std::optional<QString>& value, const QString& message) {
  return unlessMatching(emailPattern(), value, message);
}

std::optional<QString> validateDomain(const std::optional<QString>& value, const QString& message) {
  return unlessMatching(domainPattern(), value, message);
}

bool isValidEmail(const QString& value) {
  return emailPattern().match(value).hasMatch();
}
