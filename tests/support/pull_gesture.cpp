#include "support/pull_gesture.h"

#include <QTest>
#include <QWidget>

void pullDown(QWidget* viewport, int distance) {
  const QPoint start(viewport->width() / 2, 20);
  QTest::mousePress(viewport, Qt::LeftButton, {}, start);
  for (int step = 1; step <= 10; ++step) {
    QTest::qWait(16); // a finger moves at the pace of a frame
    QTest::mouseMove(viewport, start + QPoint(0, distance * step / 10));
  }
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, distance), 16);
}
