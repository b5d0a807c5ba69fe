#include "core/async/spawn.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/quick_http_settings.h"
#include "support/run_task.h"
#include "support/start_page.h"
#include "support/test_bed.h"
#include "support/test_shell.h"
#include "ui/app/navigator.h"
#include "ui/app/start_page.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/pages/status/session_error_page.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kPanelPath = QStringLiteral("/api/v1/display-panels/panel-1");

} // namespace

// The error pages in the shell, with the real holders against the fake platform over TLS: how the
// terminal gets onto them and back to its start page.
class SessionErrorPagesIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestShell> app_;

  Navigator& navigator() const { return app_->shell().navigator(); }
  int panelLoads() const { return bed_.server().requestsTo("GET", kPanelPath).size(); }

  QString startPageNow() const { return startPageFor(app_->context()); }

  // A paired terminal on its start page, with a health check every few milliseconds.
  void startShell() {
    TimerDurations durations;
    durations.healthCheckInterval = 30ms;
    app_ = std::make_unique<TestShell>(bed_.liveEnvironment(), nullptr, durations, quickRetrySettings());
    app_->shell().start();
    QTRY_VERIFY(!app_->shell().isSplashShown());
    QTRY_VERIFY(app_->context().resourceDetails()->state().resources.has_value());
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QTRY_COMPARE(
        bed_.server().liveUpdates().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-1"))), 1);
    bed_.server().clearRequests();
  }

  // A load that fails with the answer, routed by the page on top as every page routes its errors.
  void failLoadOnTop(const FakeAnswer& answer, int attempts, const QString& expectedPage) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
      bed_.server().enqueue("GET", kPanelPath, answer);
    }
    runTask(app_->context().session()->initDisplayPanel());
    QCOMPARE(app_->context().session()->state().status, StateStatus::failure);
    handleErrorsRoute(app_->context(), navigator().top(), app_->context().session()->state().errors);
    QCOMPARE(navigator().topName(), expectedPage);
    QCOMPARE(navigator().depth(), 1);
    QTRY_VERIFY(navigator().top()->isVisible());
  }

  SessionErrorPage* errorPage() const { return qobject_cast<SessionErrorPage*>(navigator().top()); }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() { QVERIFY(bed_.reset()); }

  void cleanup() {
    app_.reset();
    bed_.server().liveUpdates().dropConnections();
  }

  void theNoInternetPageLeavesByItselfOnceTheHealthCheckPasses() {
    startShell();
    // Every attempt of the load finds the connection closed, and so do the first two checks.
    failLoadOnTop(FakeAnswer::drop(), 4, SessionErrorPage::routeName(SessionErrorKind::noInternet));
    QCOMPARE(errorPage()->title()->text(), QStringLiteral("No internet connection"));
    bed_.server().enqueue("GET", QStringLiteral("/ping"), FakeAnswer::drop());
    bed_.server().enqueue("GET", QStringLiteral("/ping"), FakeAnswer::drop());

    // No touch: the third check passes, the session reloads and the shell shows the start page.
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QVERIFY(navigator().topName() != SessionErrorPage::routeName(SessionErrorKind::noInternet));
    QCOMPARE(navigator().depth(), 1);
    QVERIFY(bed_.server().requestsTo("GET", QStringLiteral("/ping")).size() >= 3);
  }

  void theReauthenticationRefreshAsksWithoutTheToken() {
    startShell();
    const QJsonArray unauthenticated{QJsonObject{{"title", "Unauthenticated."}}};
    failLoadOnTop(FakeAnswer::errors(401, unauthenticated), 1,
                  SessionErrorPage::routeName(SessionErrorKind::reauthenticate));
    bed_.server().clearRequests();

    errorPage()->refreshButton()->click();
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QCOMPARE(panelLoads(), 1);
    QVERIFY(!bed_.server().requestsTo("GET", kPanelPath).first().hasHeader("Authorization"));
  }

  // A created settings code leaves the session in `request` until its next operation: the page's
  // refresh is busy only while its own reload runs, never for that.
  void aSessionLeftInRequestDoesNotLockTheRefresh() {
    startShell();
    failLoadOnTop(FakeAnswer::errors(500, {}), 4,
                  SessionErrorPage::routeName(SessionErrorKind::generalError));
    const std::shared_ptr<SessionController> session = app_->context().session();
    session->updateDisplay(*session->state().displayPanel);
    QCOMPARE(session->state().status, StateStatus::request);
    deliverQueuedEvents();
    bed_.server().clearRequests();

    ExtendedButton* refresh = errorPage()->refreshButton();
    QVERIFY(!refresh->isLoading());
    refresh->click();
    QVERIFY(refresh->isLoading());
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QCOMPARE(panelLoads(), 1);
  }

  void theGeneralErrorRefreshLoadsOncePerPressWhileItRuns() {
    startShell();
    failLoadOnTop(FakeAnswer::errors(500, {}), 4,
                  SessionErrorPage::routeName(SessionErrorKind::generalError));
    bed_.server().clearRequests();
    // The refresh fails as well, slowly enough for a second press to come while it runs.
    for (int attempt = 0; attempt < 4; ++attempt) {
      bed_.server().enqueue("GET", kPanelPath, FakeAnswer::errors(500, {}).after(100ms));
    }

    ExtendedButton* refresh = errorPage()->refreshButton();
    refresh->click();
    QVERIFY(refresh->isLoading());
    refresh->click();
    QTRY_COMPARE(app_->context().session()->state().status, StateStatus::failure);
    QTRY_VERIFY(!refresh->isLoading());
    // One press, one load of four attempts; the page stays and says what went wrong.
    QCOMPARE(panelLoads(), 4);
    QCOMPARE(navigator().topName(), SessionErrorPage::routeName(SessionErrorKind::generalError));
    QTRY_VERIFY(app_->shell().notifications().current() != nullptr);
    QCOMPARE(app_->shell().notifications().current()->title()->text(),
             QStringLiteral("Something went wrong!"));
    QCOMPARE(errorPage()->title()->text(), QStringLiteral("Something went wrong!"));

    // With the server well again, the next press leads back to the start page; it sends the token.
    bed_.server().clearRequests();
    refresh->click();
    QTRY_COMPARE(navigator().topName(), startPageNow());
    QCOMPARE(panelLoads(), 1);
    QVERIFY(bed_.server().requestsTo("GET", kPanelPath).first().hasHeader("Authorization"));
  }
};

QTEST_MAIN(SessionErrorPagesIntegrationTest)
#include "session_error_pages_integration_test.moc"
