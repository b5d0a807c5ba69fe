#pragma once

class QWidget;

// A finger pulling the viewport down by the distance, in ten moves, then letting go.
void pullDown(QWidget* viewport, int distance);
