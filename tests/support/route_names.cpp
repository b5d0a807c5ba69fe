#include "support/route_names.h"

#include "ui/app/navigator.h"

QStringList routeNames(const Navigator& navigator) {
  QStringList names;
  // The routes are the navigator's children in the order they went on; the ones that left have no name.
  for (QWidget* route : navigator.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!navigator.nameOf(route).isEmpty()) {
      names.append(navigator.nameOf(route));
    }
  }
  return names;
}
