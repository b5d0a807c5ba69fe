#pragma once

#include <QByteArray>

// True for "application/json" and every "+json" type, parameters such as a charset aside.
bool isJsonMediaType(const QByteArray& contentType);
