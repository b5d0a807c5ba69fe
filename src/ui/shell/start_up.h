#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <stdexcept>

class AppContext;
class KioskWindow;

// A step of the start-up that cannot go on; its message is shown to the operator as it is.
class StartUpError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The start-up sequence, inside the crash reporter the context installed: the display kept on, the
// command line read, the window of the mode showing the splash, and once that is on the screen the
// region given stored, the settings file checked, then the shell. A command line it cannot use, or a
// region it cannot store, ends the program with a message (exit code 2 for a command line it does
// not understand) and no window; a later failure is shown in the window, which says why the
// terminal cannot start. Either way the failure is reported once.
class StartUp : public QObject {
  Q_OBJECT
public:
  StartUp(AppContext& context, QStringList arguments, QString settingsFile);
  ~StartUp() override;

  // Runs on the event loop's first turn, so that an early failure can end the loop.
  void begin();
  KioskWindow* window() const { return window_.get(); }

private:
  QCoro::Task<> run();
  QCoro::Task<> endWithoutWindow(std::exception_ptr error);
  void showFailure(std::exception_ptr error);

  AppContext& context_;
  QStringList arguments_;
  QString settingsFile_;
  std::unique_ptr<KioskWindow> window_;
};
