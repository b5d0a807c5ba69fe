#pragma once

#include <QStringList>

class Navigator;

// The names of the routes on the navigator's stack, the first one first.
QStringList routeNames(const Navigator& navigator);
