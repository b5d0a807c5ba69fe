#pragma once

#include "l10n/l10n_key.h"
#include "ui/modals/dialog_route.h"

#include <QCoro/QCoroTask>

class ExtendedButton;
class QLabel;

// A yes/no question before a destructive step: true only for the confirm action; cancel and a tap
// beside it are false. Its texts are named by their keys, so that they follow the language.
class ConfirmationDialog : public DialogRoute {
  Q_OBJECT
public:
  static QCoro::Task<bool> show(Navigator& navigator, const Look& look, L10nTextKey title,
                                L10nTextKey content, L10nTextKey confirmLabel);

  ConfirmationDialog(Navigator& navigator, const Look& look, L10nTextKey title, L10nTextKey content,
                     L10nTextKey confirmLabel);

  ExtendedButton* cancelButton() const { return cancel_; }
  ExtendedButton* confirmButton() const { return confirm_; }

protected:
  void restyle() override;
  void retext() override;

private:
  L10nTextKey titleKey_;
  L10nTextKey contentKey_;
  L10nTextKey confirmKey_;
  QLabel* title_;
  QLabel* content_;
  ExtendedButton* cancel_;
  ExtendedButton* confirm_;
};
