#pragma once

#include <QSize>

class QWidget;

// Shows the window and waits until it is exposed; a window that never shows aborts the test program,
// since every later step would fail for that reason alone.
void showExposed(QWidget& window);
// The same at the given size.
void showExposed(QWidget& window, QSize size);
