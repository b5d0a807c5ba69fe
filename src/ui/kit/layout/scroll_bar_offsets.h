#pragma once

class QScrollBar;

// The scroll position of a scroll view in pixels: 0 while no scroll bar is attached.
double maximumOffset(const QScrollBar* bar);
double currentOffset(const QScrollBar* bar);
