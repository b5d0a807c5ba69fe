#pragma once

#include "ui/kit/inputs/input_formatter.h"
#include "ui/kit/themed.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TextInputNextAction;

// The text input of the terminal: a filled box in the panel's input colour with a label that floats
// to its top while the box has focus or text, an optional control at its start and a next button at
// its end, and its own error line 6 below. Validation runs only when its form asks; an invalid
// field scrolls itself to the top of every scroll area around it. Restyling never touches the
// text, the cursor or the focus.
class LabeledTextField : public QWidget, public Themed {
  Q_OBJECT
public:
  using Validator = std::function<std::optional<QString>(const QString& text)>;

  explicit LabeledTextField(const Look& look = {}, bool multiline = false, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void setLabel(const QString& label);
  void setHint(const QString& hint);
  void setFormatters(QList<InputFormatter> formatters);
  void setValidator(Validator validator) { validator_ = std::move(validator); }
  void setReadOnly(bool readOnly);
  // The field takes the control over; it stands centred in a square box at the start.
  void setPrefix(QWidget* prefix);
  void setNextAction(TextInputNextAction* action);

  QString text() const;
  // Replaces the text only when it differs, so the cursor stays where it is otherwise.
  void setText(const QString& text);

  // Runs the validator: shows its message and scrolls into view when invalid.
  bool validate();
  // Takes back the message of the last validation; the text stays.
  void clearError();
  std::optional<QString> error() const { return error_; }

  QWidget* box() const { return box_; }
  QWidget* editor() const;
  QLabel* errorLine() const { return errorLine_; }
  QLabel* floatingLabel() const { return floating_; }

Q_SIGNALS:
  void textChanged(const QString& text);
  void submitted(const QString& text);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void restyle();
  void nameEditor();
  void updateLabel();
  void onEdited();

  Look look_;
  bool multiline_;
  QString label_;
  QString hint_;
  QList<InputFormatter> formatters_;
  Validator validator_;
  std::optional<QString> error_;
  QWidget* box_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  QLabel* floating_;
  QLabel* errorLine_;
  QPointer<QWidget> prefix_;
  QPointer<TextInputNextAction> nextAction_;
};
