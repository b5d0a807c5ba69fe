/*
 * Shows a KioskWindow in each of its two modes and checks its size, its window flags and whether
 * close() takes effect. The geometry and the full-screen state are read once the window is
 * exposed.
 */
#include "ui/shell/kiosk_window.h"

#include <QTest>

class KioskWindowTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void normalWindowIsAnOrdinaryClosableWindow() {
    KioskWindow window(false);
    window.showForMode();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.geometry(), QRect(QPoint(10, 10), QSize(1300, 720)));
    QVERIFY(!(window.windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!window.isFullScreen());

    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
  }

  void kioskWindowCoversTheScreenAndCannotBeClosed() {
    KioskWindow window(true);
    window.showForMode();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(window.isFullScreen());
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // close() returns false when the window ignores the close event; it has to stay visible too.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
  }
};

QTEST_MAIN(KioskWindowTest)
#include "kiosk_window_widget_test.moc"
