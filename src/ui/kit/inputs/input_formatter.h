#pragma once

#include <QString>
#include <QValidator>

#include <functional>

// Turns the text after an edit into the text to keep; the cursor stays where the edit left it.
using InputFormatter = std::function<QString(const QString& edited)>;

// What is typed appears in lower case.
QString lowerCaseFormatter(const QString& edited);

// Applies formatters in order to every edit of a line edit, keeping the cursor in place.
class FormatterValidator : public QValidator {
  Q_OBJECT
public:
  FormatterValidator(QList<InputFormatter> formatters, QObject* parent);

  State validate(QString& input, int& position) const override;

private:
  QList<InputFormatter> formatters_;
};

// The text with every formatter applied in order.
QString formatted(const QList<InputFormatter>& formatters, QString text);
