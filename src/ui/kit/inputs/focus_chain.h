#pragma once

class QWidget;

// Hands the focus from `from` to the next widget of its window's focus chain that takes focus by
// traversal, as the tab key would; the widget gets it with the tab reason, so a drop-down there
// opens. Nothing happens when there is none.
void moveFocusOn(QWidget* from);
