#pragma once

#include "ui/app/page_route.h"
#include "ui/app/route_awaiter.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <optional>

// The stack of routes of the window: pages, and the overlays and dialogs above them. The top page and
// everything above it are shown; a route that leaves the stack is hidden and deleted later, so a page
// may remove itself from inside its own slot. Every route, whatever its kind, is told when another
// route covers it and when it is on top again.
class Navigator : public QWidget {
  Q_OBJECT
public:
  explicit Navigator(QWidget* parent = nullptr);

  // Each returns the widget of the route it put on the stack.
  QWidget* push(const PageRoute& route);
  QWidget* push(QWidget* widget, const QString& name, RouteKind kind = RouteKind::page);
  void pop();
  QWidget* replaceTop(const PageRoute& route);
  // Replaces `current` wherever it stands; nothing happens when it has left the stack already.
  QWidget* replace(const QWidget* current, const PageRoute& route);
  // Keeps only the first route below the new one.
  // Replaces the topmost page; the overlays and dialogs over it close without an answer first, since
  // they belong to the page that goes.
  QWidget* replaceTopPage(const PageRoute& route);
  QWidget* pushAndRemoveUntilFirst(const PageRoute& route);
  void popToFirst();
  // Pops until the top route has the name; the first route is never popped, so a name that is not
  // in the stack leaves the first route alone.
  void popUntil(const QString& name);
  // Takes the route out of the stack wherever it stands, with the result its awaiter gets.
  void remove(const QWidget* route, const QVariant& result = {});

  // Pushes the route and waits until it leaves the stack: its result, or none when it left without
  // one (a tap outside, a timeout, the stack emptied below it).
  template <typename T>
  QCoro::Task<std::optional<T>> pushForResult(QWidget* widget, QString name, RouteKind kind);

  int depth() const { return static_cast<int>(routes_.size()); }
  QString topName() const;
  QWidget* top() const;
  // The topmost route of kind page: the top, or the page under the overlays and dialogs on top.
  QWidget* topPage() const;
  bool isTop(const QWidget* route) const { return route && top() == route; }
  bool isFirst(const QWidget* route) const { return route && indexOf(route) == 0; }
  bool contains(const QString& name) const;
  QString nameOf(const QWidget* route) const;
  // The route in the stack shows the page `page` builds: the same name and mode.
  bool shows(const QWidget* route, const PageRoute& page) const;
  // The route a widget belongs to: itself or the nearest ancestor that is a route of this stack.
  QWidget* routeOf(const QWidget* widget) const;

Q_SIGNALS:
  void routeCovered(QWidget* route);
  void routeUncovered(QWidget* route);
  void routeRemoved(QWidget* route, const QVariant& result);
  // A return to the first route ended whatever the visitor did above it (home, a timeout, a
  // countdown): popToFirst, or a popUntil whose name is not in the stack, with at least one route
  // popped. A single pop is a step back, not a return, and so is a popUntil that finds its route,
  // the first one included (an edit that goes back to the page where a choice was made). Told after
  // the covered/uncovered signals.
  void returnedToFirstRoute();
  // For diagnostics: "push", "pop", "replace", "remove" with the route name.
  void navigated(const QString& action, const QString& name);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Entry {
    QPointer<QWidget> widget;
    QString name;
    RouteKind kind;
    QString mode;
  };

  qsizetype indexOf(const QWidget* route) const;
  QWidget* pushWidget(QWidget* widget, const QString& name, RouteKind kind, const QString& mode);
  void insertAt(qsizetype index, QWidget* widget, const QString& name, RouteKind kind, const QString& mode);
  void takeAt(qsizetype index, const QVariant& result);
  // Pops until a route of the name is on top, or all but the first route without one; true when
  // any route went.
  bool popAbove(const std::optional<QString>& name);
  // Shows what is visible now and tells covered/uncovered against the top before the change; the
  // route the change put in is new, so it is never "uncovered".
  void settle(QWidget* previousTop, const QWidget* inserted);
  void animateIn(QWidget* widget, RouteKind kind);

  QList<Entry> routes_;
};

template <typename T>
QCoro::Task<std::optional<T>> Navigator::pushForResult(QWidget* widget, QString name, RouteKind kind) {
  const QPointer<RouteAwaiter> awaiter(new RouteAwaiter(this, widget));
  push(widget, name, kind);
  const QVariant result = co_await qCoro(awaiter.data(), &RouteAwaiter::left);
  delete awaiter.data();
  if (result.isValid() && result.template canConvert<T>()) {
    co_return result.template value<T>();
  }
  co_return std::nullopt;
}
