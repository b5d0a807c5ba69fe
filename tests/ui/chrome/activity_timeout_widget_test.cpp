/*
 * These tests check how a page's activity timeout counts down, pauses, restarts and ends. A Stage
 * puts a page with a button and a text field above a first route and ties a timeout to it, so a
 * depth of 2 means that the page is there and 1 that it was closed. Covering the page stops the
 * count, and uncovering it lets the rest run. Long counts of 10 s are used where the count must
 * not end during the test, short ones where its end is awaited.
 */
#include "ui/app/navigator.h"
#include "ui/chrome/activity_timeout.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// A page with a button and a text field, on top of a first route.
struct Stage {
  // Members are initialised in this order: the page has to come before the button and the field,
  // which take it as their parent.
  Navigator navigator;
  QWidget* page = new QWidget;
  QPushButton* button = new QPushButton(QStringLiteral("Press"), page);
  QLineEdit* field = new QLineEdit(page);
  ActivityTimeout* timeout;

  explicit Stage(std::chrono::milliseconds length) {
    navigator.resize(400, 300);
    navigator.push(new QWidget, QStringLiteral("/"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(button);
    layout->addWidget(field);
    navigator.push(page, QStringLiteral("Page"));
    // Made after the push, when the page is already a route that the navigator can cover, uncover
    // and remove.
    timeout = new ActivityTimeout(page, navigator, length);
    navigator.show();
  }
};

} // namespace

class ActivityTimeoutTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void anOverlayPausesTheCountWhichGoesOnWithWhatWasLeft() {
    Stage stage(300ms);
    QVERIFY(QTest::qWaitForWindowExposed(&stage.navigator));
    QStringList events;
    QObject::connect(&stage.navigator, &Navigator::routeRemoved, &stage.navigator,
                     [&](QWidget*, const QVariant&) {
                       // The depth is read while the signal is being handled, so "removed 2" also
                       // shows that the route has already left a stack of three.
                       events << QStringLiteral("removed %1").arg(stage.navigator.depth());
                     });
    QTest::qWait(100); // a third of the count passes before the overlay comes
    auto* overlay = new QWidget;
    stage.navigator.push(overlay, QStringLiteral("Overlay"), RouteKind::overlay);
    events << QStringLiteral("covered");
    QVERIFY(stage.timeout->timer().isPaused());
    const auto leftWhenCovered = stage.timeout->timer().remaining();
    // At least 100 ms of the 300 ms have passed, so at most 200 ms can be left. Zero would mean
    // that the count had ended before it was paused.
    QVERIFY(leftWhenCovered > 0ms && leftWhenCovered <= 200ms);
    QTest::qWait(1000); // fixed window: longer than the whole count, which must not run under the overlay
    QCOMPARE(stage.navigator.depth(), 3);
    stage.navigator.remove(overlay);
    events << QStringLiteral("uncovered");
    // The count resumes with exactly what was left when it was covered, not with a fresh 300 ms.
    QCOMPARE(stage.timeout->timer().remaining(), leftWhenCovered);
    QVERIFY(stage.timeout->timer().isRunning());
    // The rest runs out and the timeout removes the page, which leaves the first route.
    QTRY_COMPARE(stage.navigator.depth(), 1);
    QCOMPARE(events, QStringList({QStringLiteral("covered"), QStringLiteral("removed 2"),
                                  QStringLiteral("uncovered"), QStringLiteral("removed 1")}));
    QCOMPARE(stage.navigator.topName(), QStringLiteral("/"));
  }

  void aClickInsideRestartsTheCountTypedKeysDoNot() {
    Stage stage(10s);
    QVERIFY(QTest::qWaitForWindowExposed(&stage.navigator));
    QTest::qWait(50); // some of the count passes, so that a restart shows
    const auto beforeKeys = stage.timeout->timer().remaining();
    stage.field->setFocus();
    QTest::keyClicks(stage.field, QStringLiteral("typed"));
    QCOMPARE(stage.field->text(), QStringLiteral("typed"));
    // The count may stand still or shrink but not grow: a growth would mean that a key had
    // restarted it.
    QVERIFY(stage.timeout->timer().remaining() <= beforeKeys);
    QTest::qWait(50); // some of the count passes, so that a restart shows
    const auto beforeClick = stage.timeout->timer().remaining();
    QSignalSpy pressed(stage.button, &QPushButton::clicked);
    QTest::mouseClick(stage.button, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    // Two waits of 50 ms have brought the count down to about 9.9 s. The click sets it back
    // towards 10 s, so a larger value proves the restart. The click must still reach the button,
    // as the spy shows.
    QVERIFY(stage.timeout->timer().remaining() > beforeClick);
  }

  void aTimeoutClosesItsOwnRouteNotTheOneOnTop() {
    Stage stage(10s);
    auto* dialog = new QWidget;
    stage.navigator.push(dialog, QStringLiteral("Dialog"), RouteKind::dialog);
    auto* dialogTimeout = new ActivityTimeout(dialog, stage.navigator, 100ms);
    QVERIFY(dialogTimeout->timer().isRunning());
    // Just the dialog's 100 ms run out: three routes become two, and the page with its 10 s count
    // is on top again.
    QTRY_COMPARE(stage.navigator.depth(), 2);
    QCOMPARE(stage.navigator.topName(), QStringLiteral("Page"));
    // The page's count was paused under the dialog and goes on; removing the page cancels it.
    QVERIFY(stage.timeout->timer().isRunning());
  }

  void disabledNoCountRunsCoveredOrNot() {
    Stage stage(10s);
    // A second timeout on the same page, switched off by its last argument. Its 50 ms would be
    // quick to show if it counted after all.
    auto* idle = new ActivityTimeout(stage.page, stage.navigator, 50ms, false);
    // The click, the cover and the uncover are what would restart, pause and resume a count. None
    // of them may bring a disabled one to life.
    QTest::mouseClick(stage.button, Qt::LeftButton);
    auto* overlay = new QWidget;
    stage.navigator.push(overlay, QStringLiteral("Overlay"), RouteKind::overlay);
    stage.navigator.remove(overlay);
    QVERIFY(!idle->timer().isRunning());
    QVERIFY(!idle->timer().isPaused());
  }

  void aHandlerRunsInsteadOfClosing() {
    Stage stage(50ms);
    int ran = 0;
    stage.timeout->setOnTimeout([&] { ++ran; });
    QTRY_COMPARE(ran, 1);
    // The handler takes the place of the removal, so the first route and the page are both still
    // there after the count has ended.
    QCOMPARE(stage.navigator.depth(), 2);
  }
};

QTEST_MAIN(ActivityTimeoutTest)
#include "activity_timeout_widget_test.moc"
