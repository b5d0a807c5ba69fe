#pragma once

class QWidget;

// Scrolls every scroll area around the widget over 300 ms so that the widget's top stands at the
// area's top; a later scroll of the same area replaces one still running.
void scrollIntoView(QWidget* widget);
