/*
 * Shows a window and runs the event loop until it is exposed; a requested size is applied before
 * showing.
 */
#include "support/shown_window.h"

#include <QTest>
#include <QWidget>

void showExposed(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    qFatal("the window did not show");
  }
}

void showExposed(QWidget& window, QSize size) {
  window.resize(size);
  showExposed(window);
}
