#include "support/kiosk_walk.h"
#include "ui/pages/web/web_view_route.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the program logs once its web view shows the document it opened with.
constexpr char kWebPageShown[] = "web page shown";
// A step's control shows with its page, or with a search's answer a few seconds later.
constexpr std::chrono::seconds kControlTimeout{20};
// More wheel notches than the longest page needs.
constexpr int kMostNotches = 40;
constexpr int kWheelUp = 4;
constexpr int kWheelDown = 5;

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
  return reachWhen([this] { return onTop(webViewRouteName()) && log_.contains(kWebPageShown); }, shot,
                   timeoutMs);
}

bool KioskWalk::reachWhen(const std::function<bool()>& reached, const QString& shot, int timeoutMs) {
  if (!QTest::qWaitFor(reached, timeoutMs)) {
    return failed(u"not reached; the program logged: "_s + QString::fromUtf8(log_));
  }
  shown_ = still(shot);
  log_.clear();
  return !shown_.isNull() || failed(u"the screen does not come to rest"_s);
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

std::optional<ControlPlace> KioskWalk::place(const Control& control) {
  std::optional<ControlPlace> place = controls_.find(control, true, kControlTimeout);
  if (!place) {
    failed(controls_.error());
  }
  return place;
}

bool KioskWalk::gone(const Control& control) {
  return controls_.gone(control, kControlTimeout) || failed(controls_.error());
}

bool KioskWalk::tap(const Control& control) {
  const std::optional<ControlPlace> found = place(control);
  return found && tap(found->shown.center());
}

bool KioskWalk::tap(const QPoint& at) {
  return desktop_.click(at) || failed(desktop_.error());
}

bool KioskWalk::typeInto(const QString& field, const QString& text) {
  // The field's label, once it floats above the text, has its name too.
  return tap({field, u"text"_s}) && (desktop_.type(text) || failed(desktop_.error()));
}

bool KioskWalk::scrollTo(const Control& control) {
  for (int notch = 0; notch < kMostNotches; ++notch) {
    const std::optional<ControlPlace> found = controls_.find(control, false, kControlTimeout);
    if (!found) {
      return failed(controls_.error());
    }
    if (found->whollyShown()) {
      return !desktop_.stillScreen(std::chrono::seconds(20)).isNull() ||
             failed(u"the screen does not come to rest"_s);
    }
    const int towards = found->extents.top() < found->view.top() ? kWheelUp : kWheelDown;
    if (!desktop_.click(found->view.center(), towards)) {
      return failed(desktop_.error());
    }
  }
  return failed(u"'%1' does not come whole into view"_s.arg(control.name));
}

bool KioskWalk::failed(const QString& error) {
  error_ = error;
  return false;
}
