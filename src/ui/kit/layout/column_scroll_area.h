#pragma once

class QScrollArea;
class QWidget;

// A column that scrolls over the page's background: a finger drags it anywhere, also where it is
// shorter than the area, and a tap on it leaves the focus where it was (in the field being typed
// into). The area takes the column over and fits its width to its own.
QScrollArea* columnScrollArea(QWidget* column);
