#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

#include <QCoro/QCoroTask>

class AppContext;
class ExtendedButton;
class LocalizationScope;
class PairingStepNumber;
class QLabel;

// The pairing steps on a phone: a sheet from the bottom of the window, no wider than the screen's
// shorter side, over a dimmed page. A tap beside it or its cross closes it. It speaks the language
// of the page that opened it.
class PairingInstructionActionSheet : public QWidget, public Themed {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("PairingInstructionActionSheet"); }
  // Ends when the sheet closes.
  static QCoro::Task<> show(AppContext& app, const Look& look, const LocalizationScope* pageScope);

  PairingInstructionActionSheet(AppContext& app, const Look& look, const LocalizationScope* pageScope);

  void setLook(const Look& look) override;
  ExtendedButton* closeButton() const { return close_; }
  QWidget* body() const { return body_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void closeSheet();
  void placeBody();

  AppContext& app_;
  LocalizationScope* scope_;
  QWidget* body_;
  ExtendedButton* close_;
  QList<PairingStepNumber*> steps_;
  QLabel* hint_ = nullptr;
};
