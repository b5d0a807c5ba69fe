#pragma once

#include "ui/modals/dialog_route.h"

#include <QCoro/QCoroTask>

#include <optional>

class ExtendedButton;
class Form;
class LabeledTextField;
class QLabel;

// Asks staff for the host of a server of their own. Answers the host as typed once it passes as a
// domain name; none when closed otherwise (the close button, a tap beside it).
class CustomHostRegionInput : public DialogRoute {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("CustomHostRegionInput"); }
  static QCoro::Task<std::optional<QString>> show(Navigator& navigator, const Look& look,
                                                  const std::optional<QString>& host);

  CustomHostRegionInput(Navigator& navigator, const Look& look, const std::optional<QString>& host);

  LabeledTextField* field() const { return field_; }
  ExtendedButton* closeButton() const { return close_; }
  ExtendedButton* confirmButton() const { return confirm_; }

protected:
  void restyle() override;
  void retext() override;

private:
  void confirm();

  QLabel* title_;
  ExtendedButton* close_;
  LabeledTextField* field_;
  ExtendedButton* confirm_;
  Form* form_;
};
