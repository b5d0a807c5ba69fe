#pragma once

#include "ui/modals/dialog_route.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

class ExtendedButton;
class QLabel;

// Asks a visitor whether to leave the flow: true for back to start, false for continue, none when
// closed otherwise (the barrier, five minutes untouched).
class ReturnToStartDialog : public DialogRoute {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("ReturnToStartConfirmationDialog"); }
  static constexpr std::chrono::milliseconds kUntouched{std::chrono::minutes(5)};

  static QCoro::Task<std::optional<bool>> show(Navigator& navigator, const Look& look,
                                               std::chrono::milliseconds untouched = kUntouched);

  ReturnToStartDialog(Navigator& navigator, const Look& look, std::chrono::milliseconds untouched);

  ExtendedButton* backToStart() const { return backToStart_; }
  ExtendedButton* continueButton() const { return continue_; }

protected:
  void restyle() override;
  void retext() override;

private:
  QLabel* question_;
  ExtendedButton* backToStart_;
  ExtendedButton* continue_;
};
