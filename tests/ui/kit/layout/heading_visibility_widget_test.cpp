/*
 * Scrolls a 50 pixel heading in and out of a QScrollArea and checks what HeadingVisibility reports
 * about it. init() builds a fresh area, heading and tracker for each test and data row; the tests
 * then move the vertical scroll bar and wait for titleVisible() to follow.
 */
#include "ui/kit/layout/heading_visibility.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class HeadingVisibilityWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init() {
    area_ = std::make_unique<QScrollArea>();
    area_->resize(300, 200);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    heading_ = new QLabel(QStringLiteral("Choose"));
    heading_->setFixedHeight(50);
    column->addWidget(heading_);
    auto* rest = new QWidget;
    // Makes the content 1050 pixels tall in an area of 200, so offsets up to 400 are within the
    // scroll bar's range.
    rest->setFixedHeight(1000);
    column->addWidget(rest);
    area_->setWidget(content);
    area_->setWidgetResizable(true);
    tracker_ = new HeadingVisibility(heading_);
    area_->show();
    QVERIFY(QTest::qWaitForWindowExposed(area_.get()));
  }

  // Deletes the content and the heading with it; heading_ is not valid again until the next
  // init().
  void cleanup() { area_.reset(); }

  void followsTheScrollingOfTheHeading_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("visible");
    QTest::newRow("at the top") << 0 << true;
    // The heading covers rows 0 to 49, so at offset 49 its last row is still in view and at 50
    // none is.
    QTest::newRow("one pixel left") << 49 << true;
    QTest::newRow("scrolled away") << 50 << false;
    QTest::newRow("far below") << 400 << false;
  }

  void followsTheScrollingOfTheHeading() {
    QFETCH(int, offset);
    QFETCH(bool, visible);
    QSignalSpy changes(tracker_, &HeadingVisibility::titleVisibleChanged);
    area_->verticalScrollBar()->setValue(offset);
    QTRY_COMPARE(tracker_->titleVisible(), visible);
    // Only a row that ends hidden changes the value, and it must report that once.
    QCOMPARE(changes.size(), visible ? 0 : 1);
    area_->verticalScrollBar()->setValue(0);
    QTRY_VERIFY(tracker_->titleVisible());
  }

  void aHiddenHeadingKeepsTheValue() {
    area_->verticalScrollBar()->setValue(300);
    QTRY_VERIFY(!tracker_->titleVisible());
    // Phones hide the heading: the bar's title then stays as it was.
    heading_->hide();
    area_->verticalScrollBar()->setValue(0);
    QVERIFY(!tracker_->titleVisible());
  }

private:
  std::unique_ptr<QScrollArea> area_;
  QLabel* heading_ = nullptr;
  HeadingVisibility* tracker_ = nullptr;
};

QTEST_MAIN(HeadingVisibilityWidgetTest)
#include "heading_visibility_widget_test.moc"
