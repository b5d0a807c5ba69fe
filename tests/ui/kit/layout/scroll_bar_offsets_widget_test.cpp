#include "ui/kit/layout/scroll_bar_offsets.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class ScrollControllerExtWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void noScrollViewGivesZero() {
    QCOMPARE(safeMaxOffset(nullptr), 0.0);
    QCOMPARE(safeOffset(nullptr), 0.0);
  }

  void readsTheAttachedScrollView() {
    QScrollArea area;
    area.resize(200, 100);
    auto* content = new QLabel(QStringLiteral("tall"));
    content->setFixedSize(180, 600);
    area.setWidget(content);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    auto* bar = area.verticalScrollBar();
    QVERIFY(safeMaxOffset(bar) > 0);
    QCOMPARE(safeOffset(bar), 0.0);
    bar->setValue(120);
    QCOMPARE(safeOffset(bar), 120.0);
  }
};

QTEST_MAIN(ScrollControllerExtWidgetTest)
#include "scroll_bar_offsets_widget_test.moc"
