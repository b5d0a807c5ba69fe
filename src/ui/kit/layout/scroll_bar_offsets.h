#pragma once

class QScrollBar;

// The scroll position of a scroll view, read safely: 0 while no scroll bar is attached.
double safeMaxOffset(const QScrollBar* bar);
double safeOffset(const QScrollBar* bar);
