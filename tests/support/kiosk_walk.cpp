#include "support/kiosk_walk.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

QString screenshotFolder(const QString& walk) {
  const QString root = qEnvironmentVariable("KIOSK_SCREENSHOTS");
  return root.isEmpty() ? QString() : QDir(root).filePath(walk);
}

void KioskWalk::readLog() {
  log_ += kiosk_.readAll();
  static const QRegularExpression topLine(u"on top: (\\w*)"_s);
  for (const QRegularExpressionMatch& match : topLine.globalMatch(QString::fromUtf8(log_))) {
    top_ = match.captured(1);
  }
}

bool KioskWalk::onTop(const QString& page) {
  readLog();
  return log_.contains(("on top: " + page).toUtf8()) || top_ == page;
}

bool KioskWalk::reach(const QString& page, const QString& shot, int timeoutMs) {
  if (!QTest::qWaitFor([this, page] { return onTop(page); }, timeoutMs)) {
    return false;
  }
  QTest::qWait(1200); // the slide-in and the first answers end before the picture and the next tap
  log_.clear();
  if (!screenshots_.isEmpty() && QDir().mkpath(screenshots_)) {
    desktop_.screenshot(QDir(screenshots_).filePath(shot + u".png"_s));
  }
  return true;
}

bool KioskWalk::staysPut() {
  QTest::qWait(3000); // long enough for a late answer to push a page
  readLog();
  return !log_.contains("navigation: push");
}

bool KioskWalk::scrollDown(const QPoint& over) {
  for (int notch = 0; notch < 15; ++notch) {
    if (!desktop_.click(over, 5)) {
      return false;
    }
  }
  QTest::qWait(500); // the column settles
  return true;
}
