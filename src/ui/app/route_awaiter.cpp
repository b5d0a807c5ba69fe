/*
 * Waits for the navigator to report its route's removal, then disconnects before passing the
 * result on, so left() is emitted once.
 */
#include "ui/app/route_awaiter.h"

#include "ui/app/navigator.h"

RouteAwaiter::RouteAwaiter(Navigator* navigator, QWidget* route) : QObject(navigator), route_(route) {
  QObject::connect(navigator, &Navigator::routeRemoved, this,
                   [this, navigator](QWidget* removed, const QVariant& result) {
                     // With the route's widget already deleted, the next removal reported ends the
                     // wait.
                     if (removed == route_.data() || !route_) {
                       QObject::disconnect(navigator, nullptr, this, nullptr);
                       Q_EMIT left(result);
                     }
                   });
}
