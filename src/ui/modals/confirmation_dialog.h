#pragma once

#include "ui/modals/dialog_route.h"

#include <QCoro/QCoroTask>

class ExtendedButton;
class QLabel;

// A yes/no question before a destructive step: true only for the confirm action; cancel and a tap
// beside it are false.
class ConfirmationDialog : public DialogRoute {
  Q_OBJECT
public:
  static QCoro::Task<bool> show(Navigator& navigator, const Look& look, const QString& title, const QString& content,
                                const QString& confirmLabel);

  ConfirmationDialog(Navigator& navigator, const Look& look, const QString& title, const QString& content,
                     const QString& confirmLabel);

  ExtendedButton* cancelButton() const { return cancel_; }
  ExtendedButton* confirmButton() const { return confirm_; }

protected:
  void restyle() override;
  void retext() override;

private:
  QLabel* title_;
  QLabel* content_;
  ExtendedButton* cancel_;
  ExtendedButton* confirm_;
};
