#pragma once

#include "support/control_locator.h"
#include "support/desktop_session.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The folder below $KIOSK_SCREENSHOTS for one walk's screenshots; empty, so none are kept, when unset.
QString screenshotFolder(const QString& walk);

// A visitor at the real program: real clicks and keys into its window on the desktop, on the controls
// that the program names in its accessibility tree, each step waiting for its page in the program's
// navigation log ("on top: <page>") and for the screen to come to rest, a screenshot of each page
// reached kept in a folder of the walk's own when one is given.
class KioskWalk {
public:
  KioskWalk(DesktopSession& desktop, QProcess& kiosk, QString screenshots)
      : desktop_(desktop), kiosk_(kiosk), controls_(desktop, kiosk), screenshots_(std::move(screenshots)) {}

  // The page came on top since the last step, or is on top still.
  bool onTop(const QString& page);
  // The page is on top and the screen has come to rest (slid in, its first answers shown); that screen
  // is kept as `shot`.
  bool reach(const QString& page, const QString& shot, int timeoutMs = 20000);
  // The same for the web view, once it shows its document: the engine starts with the page, and until
  // the document is shown the page takes no input.
  bool reachWebPage(const QString& shot, int timeoutMs = 20000);
  // The screen as the last step that reached a page left it.
  const QImage& shown() const { return shown_; }
  // The screen once it has come to rest, kept as `shot`; null when it does not within the timeout.
  QImage still(const QString& shot, std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Nothing is pushed over the page on top for a while.
  bool staysPut();

  // Where the program shows the control, once part of it is in view.
  std::optional<ControlPlace> place(const Control& control);
  // The control no longer shows (a list's old answers replaced by new ones).
  bool gone(const Control& control);
  // A tap in the middle of the control's part in view.
  bool tap(const Control& control);
  // A tap at a point found on the screen (a link inside a label).
  bool tap(const QPoint& at);
  // The text typed into the text field of that name, once tapped.
  bool typeInto(const QString& field, const QString& text);
  // The scroll area around the control scrolled, as a visitor's wheel or swipe does, until the control
  // shows whole, and at rest.
  bool scrollTo(const Control& control);

  // What the program logged since the last step, for a failure's message.
  const QByteArray& log() const { return log_; }
  // Why the last step failed.
  const QString& error() const { return error_; }

private:
  void readLog();
  bool reachWhen(const std::function<bool()>& reached, const QString& shot, int timeoutMs);
  bool failed(const QString& error);

  DesktopSession& desktop_;
  QProcess& kiosk_;
  ControlLocator controls_;
  QString screenshots_;
  QByteArray log_;
  QString top_;
  QImage shown_;
  QString error_;
};
