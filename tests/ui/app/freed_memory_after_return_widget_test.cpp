#include "support/process_tree.h"
#include "support/test_app.h"
#include "ui/app/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <unistd.h>

#include <optional>

namespace {

constexpr qint64 kFreedKb = 64 * 1024;

qint64 residentKb() {
  return statusFieldKb(getpid(), "RssAnon");
}

// Memory the program freed and the allocator keeps: small blocks, freed below one that stays, so
// that only a walk over the heap gives them back.
class KeptMemory {
public:
  KeptMemory() {
    QList<QByteArray> freed;
    for (qint64 block = 0; block < kFreedKb / 64; ++block) {
      freed.append(QByteArray(64 * 1024, 'x'));
    }
    stays_ = QByteArray(64 * 1024, 'x');
  }

private:
  QByteArray stays_;
};

// What the resident memory was when the widget was first painted.
class PaintWatch : public QObject {
public:
  explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
  std::optional<qint64> residentAtPaint;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !residentAtPaint) {
      residentAtPaint = residentKb();
    }
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

// The real context's navigator gives the memory of a visitor's flow back to the system after the
// return to the first page, and the allocator's walk over the heap waits for the page.
class FreedMemoryAfterReturnWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theFirstPageIsPaintedBeforeTheMemoryGoesBack() {
    TestApp app(QString{});
    auto* first = new QLabel(QStringLiteral("first"));
    app.navigator().push(first, QStringLiteral("/"));
    app.navigator().push(new QLabel(QStringLiteral("flow")), QStringLiteral("Flow"));
    app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
    const KeptMemory kept;
    const qint64 before = residentKb();

    PaintWatch watch(*first);
    app.navigator().popToFirst();
    QTRY_VERIFY_WITH_TIMEOUT(residentKb() < before - kFreedKb / 2, 10000);
    QVERIFY(watch.residentAtPaint.has_value());
    QVERIFY(*watch.residentAtPaint > before - kFreedKb / 2);
  }

  void aPageOpenedBeforeThenKeepsTheMemoryUntilTheNextReturn() {
    TestApp app(QString{});
    app.navigator().push(new QLabel(QStringLiteral("first")), QStringLiteral("/"));
    app.navigator().push(new QLabel(QStringLiteral("flow")), QStringLiteral("Flow"));
    app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
    const KeptMemory kept;
    const qint64 before = residentKb();

    app.navigator().popToFirst();
    app.navigator().push(new QLabel(QStringLiteral("next visitor")), QStringLiteral("Flow"));
    QTest::qWait(3000); // fixed window: past when the return would have given it back
    QVERIFY(residentKb() > before - kFreedKb / 2);
    app.navigator().pop(); // a step back, no return
    QTest::qWait(3000);    // fixed window: a Back gives nothing back either
    QVERIFY(residentKb() > before - kFreedKb / 2);

    app.navigator().push(new QLabel(QStringLiteral("flow")), QStringLiteral("Flow"));
    app.navigator().popToFirst();
    QTRY_VERIFY_WITH_TIMEOUT(residentKb() < before - kFreedKb / 2, 10000);
  }
};

QTEST_MAIN(FreedMemoryAfterReturnWidgetTest)
#include "freed_memory_after_return_widget_test.moc"
