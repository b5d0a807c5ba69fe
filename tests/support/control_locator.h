#pragma once

#include <QProcess>
#include <QRect>
#include <QString>

#include <chrono>
#include <optional>

class DesktopSession;

// One control of a program's window, known as a screen reader knows it: by its accessible name (or
// the first line of a longer one; empty for any), where needed its role ("push button", "text",
// "web document") and, where several match, its place among them in the window's order, in which a
// control comes before what it holds (a tile before its title).
struct Control {
  QString name;
  QString role{};
  int index = 0;
};

// Where the program shows a control, in screen coordinates.
struct ControlPlace {
  // The whole control.
  QRect extents;
  // What it can be seen in: the window, or the viewport of the scroll area it lies in.
  QRect view;
  // The part of the control in that view.
  QRect shown;

  bool whollyShown() const { return shown == extents; }
};

// Asks a program on the desktop over AT-SPI where it shows its controls (support/find_control.py),
// each question waiting, within its bound, for the answer it waits for.
class ControlLocator {
public:
  ControlLocator(const DesktopSession& desktop, const QProcess& program)
      : desktop_(desktop), program_(program) {}

  // The control once the program shows it; with `inView`, once part of it is in view too.
  std::optional<ControlPlace> find(const Control& control, bool inView, std::chrono::milliseconds timeout);
  // Whether the program stopped showing the control within the timeout.
  bool gone(const Control& control, std::chrono::milliseconds timeout);
  // Why the last question was not answered, with what the program showed instead.
  const QString& error() const { return error_; }

private:
  bool ask(const Control& control, const QString& awaited, std::chrono::milliseconds timeout,
           QByteArray* answer);

  const DesktopSession& desktop_;
  const QProcess& program_;
  QString error_;
};
