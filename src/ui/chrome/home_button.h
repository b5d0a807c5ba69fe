#pragma once

#include "ui/kit/buttons/extended_button.h"

#include <QPointer>

#include <chrono>

class Navigator;

// The square house button back to the first page; with confirm it asks first, and only a "back to
// start" answer asks for the return. A button that left the screen meanwhile asks nothing. Whoever
// holds the button returns.
class HomeButton : public ExtendedButton {
  Q_OBJECT
public:
  HomeButton(Navigator& navigator, bool confirm, const Look& look = {}, QWidget* parent = nullptr);

  // How long the question waits untouched (five minutes).
  void setQuestionTimeout(std::chrono::milliseconds timeout) { questionTimeout_ = timeout; }

Q_SIGNALS:
  void homeRequested();

private:
  QCoro::Task<> confirmHome();

  QPointer<Navigator> navigator_;
  bool confirm_;
  std::chrono::milliseconds questionTimeout_;
};
