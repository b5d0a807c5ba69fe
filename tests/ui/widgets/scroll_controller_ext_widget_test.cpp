/*
 * Checks that the scroll helpers give zero for a null scroll bar and otherwise report the range
 * and position of a real one.
 */
#include "ui/widgets/scroll_controller_ext.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class ScrollControllerExtWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void noScrollViewGivesZero() {
    QCOMPARE(ScrollControllerExt::safeMaxOffset(nullptr), 0.0);
    QCOMPARE(ScrollControllerExt::safeOffset(nullptr), 0.0);
  }

  void readsTheAttachedScrollView() {
    QScrollArea area;
    area.resize(200, 100);
    auto* content = new QLabel(QStringLiteral("tall"));
    // Content of 600 pixels in an area of 100 leaves far more than 120 to scroll, so the value set
    // below is not clamped.
    content->setFixedSize(180, 600);
    area.setWidget(content);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    auto* bar = area.verticalScrollBar();
    QVERIFY(ScrollControllerExt::safeMaxOffset(bar) > 0);
    QCOMPARE(ScrollControllerExt::safeOffset(bar), 0.0);
    bar->setValue(120);
    QCOMPARE(ScrollControllerExt::safeOffset(bar), 120.0);
  }
};

QTEST_MAIN(ScrollControllerExtWidgetTest)
#include "scroll_controller_ext_widget_test.moc"
