/*
 * Covers three parts of the kit: the spinner's size, colour and turning, the pull to refresh, and
 * the helper that adds a child with or without stretch. The spinner is rendered into an image and
 * its pixels are inspected. The refresh test keeps its coroutine pending on a Gate signal, so it
 * can pull again during a running refresh and once more after it has ended.
 */
#include "support/pull_gesture.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/layout/add_with_stretch.h"
#include "ui/kit/layout/refreshable_area.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QScroller>
#include <QTest>

namespace {

class Gate : public QObject {
  Q_OBJECT
Q_SIGNALS:
  void opened();
};

} // namespace

class IndicatorsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theSpinnerTakesTheScreenSizesAndTheAccent_data() {
    QTest::addColumn<std::optional<ScreenClass>>("screen");
    QTest::addColumn<std::optional<QColor>>("accent");
    QTest::addColumn<int>("diameter");
    QTest::addColumn<QColor>("painted");
    // Without a panel accent the spinner falls back to a blue of its own, the same one as in the
    // tablet row.
    QTest::newRow("phone, no panel") << std::optional(ScreenClass::phone) << std::optional<QColor>() << 68
                                     << QColor(0x39, 0x6D, 0xEF);
    QTest::newRow("terminal, panel accent")
        << std::optional(ScreenClass::terminal) << std::optional(QColor(Qt::red)) << 184 << QColor(Qt::red);
    QTest::newRow("tablet") << std::optional(ScreenClass::tablet) << std::optional<QColor>() << 97
                            << QColor(0x39, 0x6D, 0xEF);
  }

  void theSpinnerTakesTheScreenSizesAndTheAccent() {
    QFETCH(std::optional<ScreenClass>, screen);
    QFETCH(std::optional<QColor>, accent);
    QFETCH(int, diameter);
    QFETCH(QColor, painted);
    Look look;
    look.screen = screen;
    look.panel.accent = accent;
    LoadingIndicator indicator(look);
    QCOMPARE(indicator.size(), QSize(diameter, diameter));
    // Turning follows visibility: it is off before show(), on after it and off again after hide(),
    // so a hidden spinner does not keep animating.
    QVERIFY(!indicator.isTurning());
    indicator.show();
    QVERIFY(indicator.isTurning());
    QImage image(indicator.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background. With the default flags it would fill
    // the image and the check for a transparent centre would fail.
    indicator.render(&image, {}, {}, QWidget::DrawChildren);
    bool headFound = false;
    for (int y = 0; y < image.height() && !headFound; ++y) {
      for (int x = 0; x < image.width() && !headFound; ++x) {
        // One pixel in the exact colour is enough, as blended pixels at the edges can differ from
        // it. Both loops stop at the first match.
        headFound = image.pixelColor(x, y) == painted;
      }
    }
    QVERIFY(headFound);
    // The centre has to stay empty: the spinner is a ring, not a disc.
    QCOMPARE(image.pixelColor(diameter / 2, diameter / 2).alpha(), 0);
    indicator.hide();
    QVERIFY(!indicator.isTurning());
  }

  void aPullOnContentThatFitsRefreshesOncePerPull() {
    auto* content = new QLabel(QStringLiteral("Out of order"));
    Gate gate;
    int refreshes = 0;
    RefreshableArea area(content, [&]() -> QCoro::Task<> {
      // Counts refreshes that start, not those that finish, so a second one begun too early shows
      // up while the first is still waiting.
      ++refreshes;
      co_await qCoro(&gate, &Gate::opened);
    });
    area.resize(400, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Content as high as the viewport leaves nothing to scroll, and the pull must work all the
    // same.
    QCOMPARE(content->height(), area.viewport()->height());
    pullDown(area.viewport(), 300);
    QTRY_COMPARE(refreshes, 1);
    QVERIFY(area.isRefreshing());
    QTest::qWait(400); // the first pull springs back before the second begins
    pullDown(area.viewport(), 300);
    QTest::qWait(400); // a second refresh must not start within a while
    QCOMPARE(refreshes, 1);
    Q_EMIT gate.opened();
    QTRY_VERIFY(!area.isRefreshing());
    // The end of the refresh does not mean that the scroller is at rest. A pull sent while it
    // still moves could be taken as part of the earlier gesture.
    QTRY_COMPARE(QScroller::scroller(area.viewport())->state(), QScroller::Inactive);
    pullDown(area.viewport(), 300);
    QTRY_COMPARE(refreshes, 2);
    Q_EMIT gate.opened();
  }

  void anUnstretchedChildKeepsItsWidth() {
    QWidget row;
    row.resize(800, 100);
    auto* layout = new QHBoxLayout(&row);
    auto* fixed = new QLabel(QStringLiteral("natural"));
    auto* stretched = new QLabel(QStringLiteral("share"));
    addWithStretch(layout, fixed, false);
    addWithStretch(layout, stretched, true);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(fixed->width(), fixed->sizeHint().width());
    // The stretched label takes what the other one leaves of the 800 pixels, far more than its own
    // text needs.
    QVERIFY(stretched->width() > 600);
  }
};

QTEST_MAIN(IndicatorsTest)
#include "indicators_widget_test.moc"
