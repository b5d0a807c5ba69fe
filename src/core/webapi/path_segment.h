#pragma once

#include <QString>

// An id from the server or a visitor as one segment of a request path: "/", "?", "#" and dots in it are
// escaped, so it can never name another endpoint.
QString pathSegment(const QString& id);
