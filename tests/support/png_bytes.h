#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

// A PNG picture of one colour, as a server sends it.
QByteArray pngOf(const QColor& color, QSize size = {64, 48});
