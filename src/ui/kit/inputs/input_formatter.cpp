/*
 * Passes text through a list of formatters, each fed the result of the one before, and wraps that
 * chain as a validator that rewrites input.
 */
#include "ui/kit/inputs/input_formatter.h"

QString lowerCaseFormatter(const QString& edited) {
  return edited.toLower();
}

QString formatted(const QList<InputFormatter>& formatters, QString text) {
  for (const InputFormatter& formatter : formatters) {
    text = formatter(text);
  }
  return text;
}

FormatterValidator::FormatterValidator(QList<InputFormatter> formatters, QObject* parent)
    : QValidator(parent), formatters_(std::move(formatters)) {}

QValidator::State FormatterValidator::validate(QString& input, int& position) const {
  input = formatted(formatters_, input);
  // A formatter may shorten the text: a cursor at 5 with 3 characters kept moves to 3.
  position = std::clamp(position, 0, static_cast<int>(input.size()));
  return Acceptable;
}
