/*
 * Keeps the window's routes in a list whose last entry is the top, and shows the topmost page with
 * whatever lies over it. insertAt and takeAt change the list; settle then brings visibility,
 * stacking order, focus and the covered and uncovered signals into line. Because settle compares
 * against the top from before the change, a method notes top() first, makes its changes and
 * settles once at the end. Only pushes are animated, after settling.
 */
#include "ui/app/navigator.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QResizeEvent>

namespace {
constexpr int kPageSlideMs = 250;
constexpr int kOverlayMs = 100;
// One frame of the screen's refresh.
constexpr int kFrameMs = 16;

// An animation's clock first ticks a frame after it starts, and until then a page that slides in from
// outside the view or an overlay that fades in from nothing shows nothing: each starts at its first
// frame instead, so what was pushed is on the screen in the turn that pushed it.
void startAtFirstFrame(QAbstractAnimation* animation) {
  // Starting a stopped animation resets its time to zero, so the jump to the first frame has to
  // come after it.
  animation->start(QAbstractAnimation::DeleteWhenStopped);
  // For a page, 16 of 250 ms is 6.4% of the time but, with OutCubic, about 18% of the way: in a
  // view 1000 wide it already stands near x = 820.
  animation->setCurrentTime(kFrameMs);
}
} // namespace

Navigator::Navigator(QWidget* parent) : QWidget(parent) {}

QWidget* Navigator::push(const PageRoute& route) {
  return pushWidget(route.build(), route.name, route.kind, route.mode);
}

QWidget* Navigator::push(QWidget* widget, const QString& name, RouteKind kind) {
  return pushWidget(widget, name, kind, {});
}

QWidget* Navigator::pushWidget(QWidget* widget, const QString& name, RouteKind kind, const QString& mode) {
  QWidget* previousTop = top();
  insertAt(routes_.size(), widget, name, kind, mode);
  Q_EMIT navigated(QStringLiteral("push"), name);
  settle(previousTop, widget);
  animateIn(widget, kind);
  return widget;
}

void Navigator::pop() {
  // Unlike popAbove, this may take the first route too and leave the stack empty.
  if (!routes_.isEmpty()) {
    remove(top());
  }
}

QWidget* Navigator::replaceTop(const PageRoute& route) {
  if (routes_.isEmpty()) {
    return push(route);
  }
  return replace(top(), route);
}

// The new route takes the old one's index, so overlays above it stay on top: in page, page,
// dialog, replacing index 1 leaves the dialog as top and sends no covered or uncovered signal.
QWidget* Navigator::replace(const QWidget* current, const PageRoute& route) {
  const qsizetype index = indexOf(current);
  if (index < 0) {
    return nullptr;
  }
  QWidget* previousTop = top();
  QWidget* widget = route.build();
  takeAt(index, {});
  insertAt(index, widget, route.name, route.kind, route.mode);
  Q_EMIT navigated(QStringLiteral("replace"), route.name);
  settle(previousTop, widget);
  return widget;
}

QWidget* Navigator::replaceTopPage(const PageRoute& route) {
  QWidget* page = topPage();
  if (!page) {
    return replaceTop(route);
  }
  // These are taken without settling, so the page below is not told it is uncovered just before it
  // goes itself.
  while (top() != page) {
    takeAt(routes_.size() - 1, {});
  }
  return replace(page, route);
}

QWidget* Navigator::pushAndRemoveUntilFirst(const PageRoute& route) {
  QWidget* previousTop = top();
  while (routes_.size() > 1) {
    takeAt(routes_.size() - 1, {});
  }
  QWidget* widget = route.build();
  insertAt(routes_.size(), widget, route.name, route.kind, route.mode);
  Q_EMIT navigated(QStringLiteral("push"), route.name);
  settle(previousTop, widget);
  animateIn(widget, route.kind);
  return widget;
}

void Navigator::popToFirst() {
  if (popAbove(std::nullopt)) {
    Q_EMIT returnedToFirstRoute();
  }
}

void Navigator::popUntil(const QString& name) {
  if (popAbove(name) && topName() != name) {
    Q_EMIT returnedToFirstRoute();
  }
}

bool Navigator::popAbove(const std::optional<QString>& name) {
  QWidget* previousTop = top();
  const qsizetype before = routes_.size();
  // Without a name the comparison always differs, so only the size check ends the loop. With
  // routes home, a, b, the name a leaves home, a; an unknown name leaves home, and popUntil then
  // sees that the top's name differs and reports a return.
  while (routes_.size() > 1 && routes_.last().name != name) {
    takeAt(routes_.size() - 1, {});
  }
  settle(previousTop, nullptr);
  return routes_.size() < before;
}

void Navigator::remove(const QWidget* route, const QVariant& result) {
  const qsizetype index = indexOf(route);
  if (index < 0) {
    return;
  }
  QWidget* previousTop = top();
  takeAt(index, result);
  settle(previousTop, nullptr);
}

QString Navigator::topName() const {
  return routes_.isEmpty() ? QString() : routes_.last().name;
}

QWidget* Navigator::top() const {
  return routes_.isEmpty() ? nullptr : routes_.last().widget.data();
}

QWidget* Navigator::topPage() const {
  for (qsizetype i = routes_.size() - 1; i >= 0; --i) {
    if (routes_.at(i).kind == RouteKind::page) {
      return routes_.at(i).widget.data();
    }
  }
  return nullptr;
}

bool Navigator::contains(const QString& name) const {
  return std::any_of(routes_.begin(), routes_.end(), [&name](const Entry& e) { return e.name == name; });
}

QString Navigator::nameOf(const QWidget* route) const {
  const qsizetype index = indexOf(route);
  return index < 0 ? QString() : routes_.at(index).name;
}

bool Navigator::shows(const QWidget* route, const PageRoute& page) const {
  const qsizetype index = indexOf(route);
  return index >= 0 && routes_.at(index).name == page.name && routes_.at(index).mode == page.mode;
}

QWidget* Navigator::routeOf(const QWidget* widget) const {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const qsizetype index = indexOf(w);
    if (index >= 0) {
      return routes_.at(index).widget.data();
    }
  }
  return nullptr;
}

void Navigator::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Hidden pages are resized too, so they already fit when they are uncovered.
  for (const Entry& entry : std::as_const(routes_)) {
    if (entry.widget) {
      entry.widget->setGeometry(rect());
    }
  }
}

qsizetype Navigator::indexOf(const QWidget* route) const {
  // A null must not be searched for: an entry whose widget was destroyed elsewhere holds null and
  // would match.
  if (!route) {
    return -1;
  }
  for (qsizetype i = 0; i < routes_.size(); ++i) {
    if (routes_.at(i).widget == route) {
      return i;
    }
  }
  return -1;
}

void Navigator::insertAt(qsizetype index, QWidget* widget, const QString& name, RouteKind kind,
                         const QString& mode) {
  // Gives the navigator ownership and hides the widget; settle shows it again.
  widget->setParent(this);
  widget->setGeometry(rect());
  routes_.insert(index, Entry{widget, name, kind, mode});
}

// The entry leaves the list before any signal, so listeners no longer find the route. Deletion
// waits for the event loop, which keeps the widget usable for routeRemoved and for a slot of its
// own that is still running.
void Navigator::takeAt(qsizetype index, const QVariant& result) {
  const Entry entry = routes_.takeAt(index);
  Q_EMIT navigated(QStringLiteral("remove"), entry.name);
  if (entry.widget) {
    entry.widget->hide();
    entry.widget->deleteLater();
  }
  Q_EMIT routeRemoved(entry.widget.data(), result);
}

void Navigator::settle(QWidget* previousTop, const QWidget* inserted) {
  // Everything from the topmost page up is visible; the pages under it are hidden.
  qsizetype firstVisible = 0;
  // For page, page, overlay this gives 1, so index 0 is hidden; with no page in the stack it stays
  // 0 and everything is shown.
  for (qsizetype i = routes_.size() - 1; i >= 0; --i) {
    if (routes_.at(i).kind == RouteKind::page) {
      firstVisible = i;
      break;
    }
  }
  for (qsizetype i = 0; i < routes_.size(); ++i) {
    if (QWidget* widget = routes_.at(i).widget) {
      widget->setVisible(i >= firstVisible);
      if (i >= firstVisible) {
        // Raising from the bottom up restores the list's order, which a widget inserted below the
        // top by replace would otherwise break.
        widget->raise();
      }
    }
  }
  QWidget* currentTop = top();
  if (currentTop == previousTop) {
    return;
  }
  // A previous top that left the stack was removed, not covered, so it gets no signal.
  if (previousTop && indexOf(previousTop) >= 0) {
    Q_EMIT routeCovered(previousTop);
  }
  if (currentTop && currentTop != inserted) {
    Q_EMIT routeUncovered(currentTop);
  }
  if (currentTop) {
    currentTop->setFocus();
  }
}

void Navigator::animateIn(QWidget* widget, RouteKind kind) {
  // The first route has nothing to slide over and appears in place.
  if (!isVisible() || routes_.size() < 2) {
    return;
  }
  if (kind == RouteKind::page) {
    auto* slide = new QPropertyAnimation(widget, "pos", widget);
    slide->setDuration(kPageSlideMs);
    slide->setStartValue(QPoint(width(), 0));
    slide->setEndValue(QPoint(0, 0));
    slide->setEasingCurve(QEasingCurve::OutCubic);
    startAtFirstFrame(slide);
    return;
  }
  // Overlays and dialogs drop in from a tenth of their height above while fading in.
  auto* fade = new QGraphicsOpacityEffect(widget);
  widget->setGraphicsEffect(fade);
  auto* group = new QParallelAnimationGroup(widget);
  auto* opacity = new QPropertyAnimation(fade, "opacity", group);
  opacity->setDuration(kOverlayMs);
  opacity->setStartValue(0.0);
  opacity->setEndValue(1.0);
  auto* drop = new QPropertyAnimation(widget, "pos", group);
  drop->setDuration(kOverlayMs);
  // In a view 800 high the drop starts at y = -80.
  drop->setStartValue(QPoint(0, -height() / 10));
  drop->setEndValue(QPoint(0, 0));
  group->addAnimation(opacity);
  group->addAnimation(drop);
  // Clearing the effect deletes it, so the widget paints directly again once it is fully opaque.
  QObject::connect(group, &QAbstractAnimation::finished, widget,
                   [widget] { widget->setGraphicsEffect(nullptr); });
  startAtFirstFrame(group);
}
