#pragma once

#include <QString>

#include <functional>

class QWidget;

// How a route sits in the navigator: a page covers what is below it; an overlay or a dialog lies over
// the page below, which stays visible.
enum class RouteKind { page, overlay, dialog };

// A route as the shell and the pages name it: the page's name and a builder that makes the page anew
// whenever the route is pushed. `mode` sets apart the routes of a page that shows in more than one
// way under one name (the check-in page checks visitors in or out); two routes show the same page
// when name and mode are equal.
struct PageRoute {
  QString name;
  std::function<QWidget*()> build;
  RouteKind kind = RouteKind::page;
  QString mode{};
};
