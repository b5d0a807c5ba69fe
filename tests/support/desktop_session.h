#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

struct xcb_connection_t;

// A desktop as a front desk PC gives the terminal: an X server of its own (Xvfb), a window manager
// (openbox), a sound server whose only output is a null sink (PulseAudio) and the accessibility bus
// (AT-SPI) in the session bus the test runs in, so a program under test opens real windows and plays
// real sounds without a screen or a speaker, and tells where it shows its controls as it would tell a
// screen reader. Everything is stopped with the session.
class DesktopSession {
public:
  DesktopSession() = default;
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;
  ~DesktopSession();

  // False, with the reason in error(), when a part cannot start.
  bool start(int width, int height);
  const QString& error() const { return error_; }

  // The environment a program started on this desktop needs: its display, its sound server, and Qt's
  // accessibility bridge on, as a running screen reader would turn it on.
  QProcessEnvironment environment() const;

  // Types as the keyboard-wedge scanner does: the text, then Return.
  bool typeLine(const QString& text);
  // Types the text as a visitor's keyboard does.
  bool type(const QString& text);
  // The whole screen as it is now, read from the X server; null when it cannot be read.
  QImage grab();
  // The screen once it has stopped changing: a page slid in, its spinner gone, its answers shown. Null
  // when it still changes after the timeout.
  QImage stillScreen(std::chrono::milliseconds timeout);
  // The whole screen into a PNG file.
  bool screenshot(const QString& file);
  // Real pointer and keyboard input through the X server: a click of a mouse button (1 left, 3 right)
  // at a point of the screen, the left button held there for a while (a long press), and a key
  // combination in xdotool's names ("ctrl+n", "F11", "alt+Left").
  bool click(const QPoint& at, int button = 1);
  bool pressAndHold(const QPoint& at, std::chrono::milliseconds hold);
  // The left button pressed at the first point, moved through the others and released at the last.
  bool drag(const QList<QPoint>& stroke);
  bool key(const QString& combination);
  // The top-level windows the window manager manages (its client list), by id.
  QStringList clientWindows();

private:
  bool runTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);
  void stopAll();

  QString error_;
  QString display_;
  QTemporaryDir runtime_;
  std::unique_ptr<QProcess> xServer_;
  std::unique_ptr<QProcess> windowManager_;
  std::unique_ptr<QProcess> accessibilityBus_;
  // The connection the screen is read through, opened with the first picture.
  xcb_connection_t* screenConnection_ = nullptr;
  bool soundServer_ = false;
};
