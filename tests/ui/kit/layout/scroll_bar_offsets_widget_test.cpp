/*
 * Checks maximumOffset and currentOffset, first with no scroll bar, where both are zero, then with
 * the vertical bar of a shown QScrollArea, whose value currentOffset must return.
 */
#include "ui/kit/layout/scroll_bar_offsets.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class ScrollBarOffsetsWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void noScrollViewGivesZero() {
    QCOMPARE(maximumOffset(nullptr), 0.0);
    QCOMPARE(currentOffset(nullptr), 0.0);
  }

  void readsTheAttachedScrollView() {
    QScrollArea area;
    area.resize(200, 100);
    auto* content = new QLabel(QStringLiteral("tall"));
    // 500 pixels taller than the area, so 120 is a reachable value; setValue would clamp one
    // beyond the maximum.
    content->setFixedSize(180, 600);
    area.setWidget(content);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    auto* bar = area.verticalScrollBar();
    QVERIFY(maximumOffset(bar) > 0);
    QCOMPARE(currentOffset(bar), 0.0);
    bar->setValue(120);
    QCOMPARE(currentOffset(bar), 120.0);
  }
};

QTEST_MAIN(ScrollBarOffsetsWidgetTest)
#include "scroll_bar_offsets_widget_test.moc"
