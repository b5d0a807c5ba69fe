#pragma once

#include <QString>

// An id from the server or a visitor as one segment of a request path: "/", "?" and "#" in it are
// escaped, and the ids "." and ".." keep their dots escaped twice, so an id can never reach past its
// own segment.
QString pathSegment(const QString& id);
