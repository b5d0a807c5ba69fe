#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

class Navigator;
class QWidget;

// Tells once, with its result, that a route left the navigator; its awaiter deletes it then. Awaiting the
// navigator's own removal signal in a loop is not safe: two routes leaving in one turn queue two
// resumptions of one awaiter.
class RouteAwaiter : public QObject {
  Q_OBJECT
public:
  RouteAwaiter(Navigator* navigator, QWidget* route);

Q_SIGNALS:
  void left(const QVariant& result);

private:
  QPointer<QWidget> route_;
};
