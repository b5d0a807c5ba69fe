#pragma once

#include <QDateTime>
#include <QJsonObject>

// One time of resource 12 from start to end, as the platform lists it: one place, free or taken.
QJsonObject resourceInterval(const QDateTime& start, const QDateTime& end, bool available = true);
