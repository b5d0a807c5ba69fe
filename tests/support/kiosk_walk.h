#pragma once

#include "support/desktop_session.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>

#include <chrono>
#include <functional>

// The folder below $KIOSK_SCREENSHOTS for one walk's screenshots; empty, so none are kept, when unset.
QString screenshotFolder(const QString& walk);

// A visitor at the real program: real clicks and keys into its window on the desktop, each step
// waiting for its page in the program's navigation log ("on top: <page>") and for the screen to come to
// rest, a screenshot of each page reached kept in a folder of the walk's own when one is given.
class KioskWalk {
public:
  KioskWalk(DesktopSession& desktop, QProcess& kiosk, QString screenshots)
      : desktop_(desktop), kiosk_(kiosk), screenshots_(std::move(screenshots)) {}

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

  bool tap(const QPoint& at) { return desktop_.click(at); }
  bool type(const QPoint& at, const QString& text) { return desktop_.click(at) && desktop_.type(text); }
  // The column under the point scrolled to its end, as a visitor's wheel or swipe does, and at rest.
  bool scrollDown(const QPoint& over);

  // What the program logged since the last step, for a failure's message.
  const QByteArray& log() const { return log_; }

private:
  void readLog();
  bool reachWhen(const std::function<bool()>& reached, const QString& shot, int timeoutMs);

  DesktopSession& desktop_;
  QProcess& kiosk_;
  QString screenshots_;
  QByteArray log_;
  QString top_;
  QImage shown_;
};
