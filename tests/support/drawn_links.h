#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

// Where a screen shows links drawn in their own colour inside an area (the text that holds them),
// found as a visitor's eye finds them: runs of that colour one text line high, split where a gap wider
// than a space parts two of them, in reading order. Filled shapes of the colour (a ticked box, a
// button) are not links and are left out.
QList<QRect> drawnLinks(const QImage& screen, const QRect& area, const QColor& colour);
