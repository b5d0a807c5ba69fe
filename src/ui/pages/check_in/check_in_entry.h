#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "ui/kit/themed.h"

#include <QScrollArea>

#include <optional>

class Form;
class LabeledTextField;
class QLabel;
class TextInputNextAction;

// The check-in page's invitation: its title and subtitle by mode and panel, and, where the panel lets
// visitors type, the e-mail form with its next button. Scrolls when the screen is short.
class CheckInEntry : public QScrollArea, public Themed {
  Q_OBJECT
public:
  CheckInEntry(bool isCheckIn, const Look& look = {}, QWidget* parent = nullptr);

  void setPanel(const std::optional<DisplayPanel>& panel);
  void setLook(const Look& look) override;
  // The next button shows progress and takes no taps.
  void setBusy(bool busy);

  QString email() const;
  // Shows the message under the field when the address is not valid.
  bool validate();
  // Drops the focus and takes back a shown message; the text stays.
  void resetForm();
  // Empties the field, drops the focus and takes back a shown message.
  void clear();

  QLabel* title() const { return title_; }
  QLabel* subtitle() const { return subtitle_; }
  LabeledTextField* emailField() const { return email_; }
  TextInputNextAction* nextAction() const { return next_; }

Q_SIGNALS:
  // The next button or the keyboard's Return.
  void submitted();
  void emailEdited(const QString& text);

private:
  void updateTexts();

  bool isCheckIn_;
  std::optional<DisplayPanel> panel_;
  Look look_;
  QWidget* column_;
  QLabel* title_;
  QLabel* subtitle_;
  QWidget* gap_;
  LabeledTextField* email_;
  TextInputNextAction* next_;
  Form* form_;
};
