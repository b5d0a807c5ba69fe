#include "support/kiosk_walk.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the program logs once its web view shows the document it opened with.
constexpr char kWebPageShown[] = "web page shown";

} // namespace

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
  return reachWhen([this, page] { return onTop(page); }, shot, timeoutMs);
}

bool KioskWalk::reachWebPage(const QString& shot, int timeoutMs) {
  return reachWhen([this] { return onTop(u"WebviewPage"_s) && log_.contains(kWebPageShown); }, shot,
                   timeoutMs);
}

bool KioskWalk::reachWhen(const std::function<bool()>& reached, const QString& shot, int timeoutMs) {
  if (!QTest::qWaitFor(reached, timeoutMs)) {
    return false;
  }
  shown_ = still(shot);
  log_.clear();
  return !shown_.isNull();
}

QImage KioskWalk::still(const QString& shot, std::chrono::milliseconds timeout) {
  const QImage screen = desktop_.stillScreen(timeout);
  if (!screen.isNull() && !screenshots_.isEmpty() && QDir().mkpath(screenshots_)) {
    screen.save(QDir(screenshots_).filePath(shot + u".png"_s));
  }
  return screen;
}

bool KioskWalk::staysPut() {
  // A late answer comes by no event of its own; it has long arrived by then on loopback.
  QTest::qWait(3000); // fixed window: nothing may be pushed within it
  readLog();
  return !log_.contains("navigation: push");
}

bool KioskWalk::scrollDown(const QPoint& over) {
  for (int notch = 0; notch < 15; ++notch) {
    if (!desktop_.click(over, 5)) {
      return false;
    }
  }
  return !desktop_.stillScreen(std::chrono::seconds(20)).isNull();
}
