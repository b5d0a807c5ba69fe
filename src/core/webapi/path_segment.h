#pragma once

#include <QString>
#include <QStringView>

// An id from the server or a visitor as one segment of a request path: "/", "?" and "#" in it are
// escaped, and the ids "." and ".." keep their dots escaped twice, so an id can never reach past its
// own segment.
QString pathSegment(const QString& id);

// Whether a path has an empty segment ("/bookings/", "/bookings//check-in"): an empty id would make
// it name the collection, or nothing, instead of one resource.
bool hasEmptySegment(QStringView path);
