#include "core/domain/time/date_time_utils.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/manual_clock.h"
#include "support/quick_http_settings.h"
#include "support/run_task.h"
#include "support/start_page.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/app/start_page.h"
#include "ui/pages/settings/printers_page.h"
#include "ui/pages/status/off_schedule_page.h"
#include "ui/pages/status/status_page_frame.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QTimeZone>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kResourceId = QStringLiteral("12");

// 2026-12-16, a Wednesday, on the panel's clock.
TimePoint berlin(int day, int hour, int minute = 0) {
  return ZonedDateTime::atWallTime(QDate(2026, 12, day), QTime(hour, minute), QTimeZone("Europe/Berlin"))
      ->instant();
}

QString iso(TimePoint instant) {
  return toIso8601TimezonedString(DateTime::utc(instant), QStringLiteral("Europe/Berlin"));
}

QJsonObject period(TimePoint start, TimePoint end) {
  return {{"start_date", iso(start)}, {"end_date", iso(end)}};
}

} // namespace

// The off-schedule page with the real holders against the fake platform over TLS, on a clock the
// test moves: what it says about the next opening, and when it gives way.
class OffSchedulePageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  ManualClock clock_{berlin(16, 10)};
  std::unique_ptr<TestApp> app_;

  Navigator& navigator() { return app_->navigator(); }

  // The page over a first page, for the resource whose periods the platform lists.
  OffSchedulePage* open(const QJsonArray& periods,
                        const QString& panelZone = QStringLiteral("Europe/Berlin")) {
    TimerDurations durations;
    durations.offScheduleCheckInterval = 20ms;
    app_ = std::make_unique<TestApp>(bed_.environment(), &clock_, durations, quickRetrySettings());
    bed_.platform().availabilityPeriods = QJsonObject{{kResourceId, periods}};
    runTask(app_->context().session()->initialize());
    bed_.platform().panel->insert("timezone", panelZone);
    runTask(app_->context().session()->initDisplayPanel());
    runTask(app_->context().resourceDetails()->fetchResourceDetails({kResourceId}));
    navigator().push(new QWidget, QStringLiteral("/"));
    navigator().pushAndRemoveUntilFirst(OffSchedulePage::route(app_->context(), kResourceId));
    app_->window().show();
    return qobject_cast<OffSchedulePage*>(navigator().top());
  }

  QString startPageNow() { return startPageFor(app_->context()); }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    clock_.set(berlin(16, 10));
  }

  void cleanup() { app_.reset(); }

  // The device runs on UTC here, the panel on Berlin time, an hour ahead in December.
  void theLineNamesTheNextOpeningOnThePanelsClock_data() {
    QTest::addColumn<QJsonArray>("periods");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("openNow");
    QTest::newRow("later today") << QJsonArray{period(berlin(16, 14, 30), berlin(16, 18))}
                                 << "Available from 14:30" << false;
    QTest::newRow("tomorrow") << QJsonArray{period(berlin(17, 8), berlin(17, 18))}
                              << "Available from tomorrow 08:00" << false;
    QTest::newRow("the list's order, not the earliest")
        << QJsonArray{period(berlin(17, 8), berlin(17, 18)), period(berlin(16, 14, 30), berlin(16, 18))}
        << "Available from tomorrow 08:00" << false;
    QTest::newRow("one starting this very moment is neither next nor open")
        << QJsonArray{period(berlin(16, 10), berlin(16, 11))} << "Resource is not available" << false;
    QTest::newRow("no periods") << QJsonArray{} << "Resource is not available" << false;
    // The line names no next opening, and the first check leaves.
    QTest::newRow("a period under way")
        << QJsonArray{period(berlin(16, 9), berlin(16, 11))} << "Resource is not available" << true;
  }

  void theLineNamesTheNextOpeningOnThePanelsClock() {
    QFETCH(QJsonArray, periods);
    QFETCH(QString, line);
    QFETCH(bool, openNow);
    OffSchedulePage* page = open(periods);
    QVERIFY(page);
    QCOMPARE(page->frame()->title()->text(), line);
    // The operator's message shows below, in the session's language or else the first one.
    QCOMPARE(page->frame()->secondText()->text(), QStringLiteral("We are closed"));
    if (openNow) {
      QTRY_COMPARE(navigator().topName(), startPageNow());
      return;
    }
    // A few checks pass: the resource is closed, so the page stays.
    QTest::qWait(100);
    QCOMPARE(navigator().topName(), OffSchedulePage::routeName());
  }

  // Such a panel has no working hours; its times show on the device's clock.
  void aZoneTheDatabaseDoesNotKnowGivesTheDevicesClock() {
    OffSchedulePage* page =
        open(QJsonArray{period(berlin(16, 14, 30), berlin(16, 18))}, QStringLiteral("Berlin"));
    QVERIFY(page);
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(berlin(16, 14, 30).time_since_epoch()).count(),
        QTimeZone::systemTimeZone());
    QCOMPARE(page->frame()->title()->text(),
             QStringLiteral("Available from ") + start.toString(QStringLiteral("HH:mm")));
  }

  void thePageLeavesAtTheFirstCheckAfterTheOpening() {
    OffSchedulePage* page = open(QJsonArray{period(berlin(16, 14, 30), berlin(16, 18))});
    QVERIFY(page);
    QTest::qWait(100); // a few checks pass before the opening: the page stays
    QCOMPARE(navigator().topName(), OffSchedulePage::routeName());

    clock_.set(berlin(16, 14, 31));
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QVERIFY(navigator().topName() != OffSchedulePage::routeName());
    QCOMPARE(navigator().depth(), 2);
  }

  void aCoveredPageStaysWhereItIs() {
    QVERIFY(open(QJsonArray{period(berlin(16, 14, 30), berlin(16, 18))}));
    navigator().push(PrintersPage::route(app_->context()));

    clock_.set(berlin(16, 14, 31));
    QTest::qWait(100); // a few checks pass: the covered page must not leave
    QCOMPARE(navigator().topName(), PrintersPage::routeName());
    QVERIFY(navigator().contains(OffSchedulePage::routeName()));

    // Back on top, its next check gives way to the start page.
    navigator().pop();
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QVERIFY(!navigator().contains(OffSchedulePage::routeName()));
  }

  void allowingUseOffScheduleLeavesWhateverTheHours() {
    QVERIFY(open(QJsonArray{}));
    bed_.platform().panel->insert("allow_off_schedule", true);
    runTask(app_->context().session()->initDisplayPanel());
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QVERIFY(navigator().topName() != OffSchedulePage::routeName());
  }
};

QTEST_MAIN(OffSchedulePageIntegrationTest)
#include "off_schedule_page_integration_test.moc"
