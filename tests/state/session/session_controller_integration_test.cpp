/*
 * Runs a session from registration to reset against a fake platform reached over the network,
 * checking requests, stored pairing, published states and live-channel subscriptions. Most tests
 * pair a panel first, forget the traffic so far, then queue special answers on the fake server and
 * count what follows. A queued answer serves one matching request, after which the server answers
 * from the platform's current panel. Delayed answers open a window in which a second operation can
 * overtake the first. After each test the session is closed and must be fully released before the
 * next begins.
 */
#include "core/async/spawn.h"
#include "state/session/session_controller.h"

#include "support/fake_platform/json_api_document.h"
#include "support/lost_keyring.h"
#include "support/manual_clock.h"
#include "support/recording_brightness.h"
#include "support/run_task.h"
#include "support/test_bed.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kPanelPath = QStringLiteral("/api/v1/display-panels");

QString panelPath(const QString& id) {
  return kPanelPath + u'/' + id;
}

// One published state, as the tests compare them: status, panel id, and whether it has an organization.
QString described(const SessionState& state) {
  QString text = enumTable<StateStatus>().name(state.status);
  if (state.displayPanel) {
    text += u' ' + state.displayPanel->id;
    if (state.displayPanel->organization) {
      text += QStringLiteral(" org");
    }
  }
  return text;
}

// An empty list of delays leaves no room for repeats, so a queued error meets one request and the
// counts in the tests stay exact.
HttpClientSettings withoutRetries() {
  HttpClientSettings settings;
  settings.retryDelays = {};
  settings.connectTimeout = 5s;
  settings.receiveTimeout = 5s;
  return settings;
}

enum class LiveFault { unreachable, missingKey, emptyKey };

// Wraps the wait for the lock in a task that runTask can drive; the guard it returns keeps the
// lock until released or destroyed.
QCoro::Task<AsyncMutex::Guard> take(AsyncMutex& lock) {
  co_return co_await lock.lock();
}

// Lets go of the lock; true when an operation waiting for it took it over (it resumes on the next
// turn of the event loop), else the lock is held again at once.
bool handedOver(AsyncMutex& lock, AsyncMutex::Guard& held) {
  held.release();
  // Still locked right after the release means that the lock went straight to a waiter. Here the
  // caller's guard stays empty and must not be counted on.
  if (lock.isLocked()) {
    return true;
  }
  // Nobody was waiting, so the lock is free and this gets it without delay. The caller can
  // therefore try again and again until an operation has queued up.
  held = runTask(take(lock));
  return false;
}

using PanelChange = std::function<QCoro::Task<bool>(SessionController&)>;

// 2026-12-16 is a Wednesday, 2026-12-19 a Saturday.
TimePoint berlin(int day, int hour, int minute = 0, int second = 0, int millisecond = 0) {
  return ZonedDateTime::atWallTime(QDate(2026, 12, day), QTime(hour, minute, second, millisecond),
                                   QTimeZone("Europe/Berlin"))
      ->instant();
}

} // namespace

Q_DECLARE_METATYPE(LiveFault)
Q_DECLARE_METATYPE(RefreshMark)
Q_DECLARE_METATYPE(PanelChange)
Q_DECLARE_METATYPE(Locale)

// The real session holder against the fake platform and its live-update endpoint, over TLS, with the
// real secure storage.
class SessionControllerIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  RecordingBrightness brightness_;
  ManualClock manualClock_;
  // A test that shortens an interval must do so before startSession, which hands these to the
  // session.
  TimerDurations durations_;
  std::shared_ptr<SessionController> session_;
  // Created anew for each test in init and shared by the session and storage(), so both go through
  // the same lock.
  std::shared_ptr<UserDataAccess> storageAccess_;
  // The published states in order of arrival, in the short form of described().
  QStringList states_;

  // The same key goes to the EU cloud and to the custom region, so a session that changes region
  // still finds one. An empty key gives lines without a value.
  QString liveEnvironment(const QString& key) const {
    return QStringLiteral("WEB_AUTHORITY_EU_CLOUD=%1\nPUSHER_APP_KEY_EU_CLOUD=%2\nPUSHER_APP_KEY_CUSTOM=%2\n")
        .arg(bed_.server().authority(), key);
  }

  FakePusherChannels& channels() { return bed_.server().liveUpdates(); }
  UserDataService storage() const { return UserDataService(storageAccess_); }

  void startSession() {
    // The session's storage goes through a lock of this test's own, which a test can hold.
    ServiceContext services = bed_.services().services();
    services.storage = UserDataService(storageAccess_);
    session_ = std::make_shared<SessionController>(services, withoutRetries(), brightness_, durations_);
    QObject::connect(
        session_.get(), &SessionController::stateChanged, this,
        [this](const SessionState&, const SessionState& current) { states_.append(described(current)); });
  }

  // The first load on a fresh store, with the panel's channel subscribed; the requests and states so far
  // are forgotten.
  void startPaired() {
    startSession();
    runTask(session_->initialize());
    QCOMPARE(session_->state().status, StateStatus::success);
    // The subscription completes on its own after initialize has returned, so it is awaited here
    // and not assumed.
    QTRY_COMPARE(channels().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-1"))), 1);
    // States can reach the list later than the session takes them on. Waiting until the last entry
    // matches the current state keeps a late one from landing in the list after it is cleared.
    QTRY_VERIFY(!states_.isEmpty() && states_.last() == described(session_->state()));
    QTRY_COMPARE(reports().size(), 1); // the battery report that follows the first load
    bed_.server().clearRequests();
    states_.clear();
  }

  // Counts since the last clearRequests, so after startPaired it begins at 0.
  int loads() const { return bed_.server().requestsTo("GET", panelPath(QStringLiteral("panel-1"))).size(); }
  int pings() const { return bed_.server().requestsTo("GET", QStringLiteral("/ping")).size(); }
  QList<RecordedRequest> reports() const {
    return bed_.server().requestsTo("PATCH", panelPath(QStringLiteral("panel-1")));
  }

  // The panel as the server would answer it now, with another name: an answer that is out of date by
  // the time it arrives.
  FakeAnswer slowAnswerNamed(const QString& name) const {
    QJsonObject panel = *bed_.platform().panel;
    panel.insert(QStringLiteral("name"), name);
    // The 800 ms are the time a test has to start something else while this answer is pending.
    return FakeAnswer::json(jsonApiDocument(panel)).after(800ms);
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  // Puts back what an earlier test may have changed: live-update key, reachability, platform,
  // storage lock and timer intervals. This happens before any session exists, since startSession
  // passes several of these on.
  void init() {
    bed_.services().setEnvironment(liveEnvironment(FakePusherChannels::kDefaultAppKey.toString()));
    bed_.server().setLiveUpdatesReachable(true);
    QVERIFY(bed_.reset());
    storageAccess_ = std::make_shared<UserDataAccess>();
    // New panels start without an organization; a test that needs one attaches it later.
    bed_.platform().registersWithOrganization = false;
    durations_ = TimerDurations{};
    brightness_.levels.clear();
    states_.clear();
  }

  void cleanup() {
    // Some tests release the session themselves, and two call this function midway to start a
    // second session on the same store.
    if (session_) {
      session_->close();
      // Every operation it started keeps it: once it is gone, nothing of this test is on its way.
      const std::weak_ptr<SessionController> alive = session_;
      session_.reset();
      QTRY_VERIFY_WITH_TIMEOUT(alive.expired(), 20000);
    }
    channels().dropConnections();
    // Objects given to deleteLater are destroyed now, instead of lingering into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void aFreshStoreRegistersSubscribesAndFollowsTheAttachedOrganization() {
    startSession();
    runTask(session_->initialize());

    // The registration's answer already brings the panel, so no separate load follows it.
    QCOMPARE(bed_.server().requests().size(), 1);
    QCOMPARE(bed_.server().requestsTo("POST", kPanelPath).size(), 1);
    QCOMPARE(runTask(storage().getPairingData()), std::optional(PairingData{"panel-1", "secret-1"}));
    QCOMPARE(runTask(storage().getToken()), std::optional<QString>("token-1"));
    const QString channel = FakePlatform::channelOf(QStringLiteral("panel-1"));
    QTRY_COMPARE(channels().subscriberCount(channel), 1);
    // The first success carries no panel yet; the panel comes with the state after it.
    QTRY_COMPARE(states_, (QStringList{"request", "success", "success panel-1"}));

    QVERIFY(bed_.platform().attachOrganization(QStringLiteral("panel-1")));
    // Attaching the organization leads to one load, which adds three states to the three so far:
    // request, success with the old panel, success with the organization.
    QTRY_COMPARE(states_.size(), 6);
    QCOMPARE(states_.mid(3), (QStringList{"request panel-1", "success panel-1", "success panel-1 org"}));
    QCOMPARE(bed_.server().requestsTo("POST", kPanelPath).size(), 1);
  }

  void eachUpdatedEventLoadsOnceAndNeverMore() {
    startPaired();
    bed_.platform().pushUpdated(QStringLiteral("panel-1"));
    bed_.platform().pushUpdated(QStringLiteral("panel-1"));
    // Both events lead to a load, though they came back to back.
    QTRY_COMPARE(loads(), 2);
    // A page's refresh afterwards is one load more, not one per event seen so far.
    runTask(session_->initDisplayPanel());
    QCOMPARE(loads(), 3);
  }

  void aDeletedEventRegistersANewPanelAndFollowsItsChannel() {
    startPaired();
    QVERIFY(bed_.platform().deletePanel(QStringLiteral("panel-1")));
    QTRY_COMPARE(session_->state().displayPanel->id, QStringLiteral("panel-2"));
    // One registration from startPaired and one caused by the deletion.
    QCOMPARE(bed_.platform().registrations, 2);
    QCOMPARE(runTask(storage().getPairingData()), std::optional(PairingData{"panel-2", "secret-2"}));
    QCOMPARE(runTask(storage().getToken()), std::optional<QString>("token-2"));
    QTRY_COMPARE(channels().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-2"))), 1);
    QCOMPARE(channels().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-1"))), 0);
  }

  void aLoadAskedForDuringASlowLoadRunsOnceAfterItAndWins() {
    startPaired();
    // Only the first load gets this answer. The one after it is served from the platform's panel,
    // which is renamed to "New" in the meantime.
    bed_.server().enqueue("GET", panelPath(QStringLiteral("panel-1")),
                          slowAnswerNamed(QStringLiteral("Old")));
    spawn(session_->initDisplayPanel());
    QTRY_COMPARE(loads(), 1);

    bed_.platform().panel->insert(QStringLiteral("name"), QStringLiteral("New"));
    // Two loads asked for while the first is pending share a single request: the count ends at 2,
    // not 3, and waiting for the last caller covers that shared load.
    spawn(session_->initDisplayPanel());
    runTask(session_->initDisplayPanel());

    QCOMPARE(loads(), 2);
    QCOMPARE(session_->state().displayPanel->name, QStringLiteral("New"));
    QTest::qWait(50); // nothing is still on its way
    QCOMPARE(loads(), 2);
    QCOMPARE(session_->state().displayPanel->name, QStringLiteral("New"));
  }

  void aLoadUnderWayWhenTheTerminalResetsIsNeitherStoredNorPublished() {
    startPaired();
    bed_.server().enqueue("GET", panelPath(QStringLiteral("panel-1")),
                          slowAnswerNamed(QStringLiteral("Old")));
    std::optional<QString> publishedName;
    QObject::connect(session_.get(), &SessionController::stateChanged, this,
                     [&publishedName](const SessionState&, const SessionState& current) {
                       // Looks at each published state, since a stale name that showed only
                       // briefly would be gone from the final state.
                       if (current.displayPanel && current.displayPanel->name == QStringLiteral("Old")) {
                         publishedName = current.displayPanel->name;
                       }
                     });
    spawn(session_->initDisplayPanel());
    QTRY_COMPARE(loads(), 1);
    spawn(session_->initDisplayPanel()); // would load the pairing the reset is about to forget

    runTask(session_->reset());
    // The load that was queued behind the slow one never reached the server; the new panel comes
    // from the registration.
    QCOMPARE(loads(), 1);
    QCOMPARE(session_->state().displayPanel->id, QStringLiteral("panel-2"));
    QCOMPARE(runTask(storage().getPairingData()), std::optional(PairingData{"panel-2", "secret-2"}));
    QCOMPARE(runTask(storage().getToken()), std::optional<QString>("token-2"));
    QTest::qWait(50); // the stale load must not publish within a while
    QCOMPARE(publishedName, std::nullopt);
  }

  // A load waits for the store before it opens its panel's channel, and a reset overtakes it there:
  // the stale load opens no channel, so the old panel's deletion does not reset the new pairing.
  void aLoadOvertakenWhileItWaitsForTheStoreOpensNoChannel() {
    startPaired();
    // The next load opens the channel anew, as at every five-minute mark; its panel brings no token,
    // so the store is first needed for the channel's region.
    session_->resetWebsocketService();
    QTRY_COMPARE(channels().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-1"))), 0);
    // Without a token in the answer the load has nothing to store, so it does not stop at the
    // store earlier than this test intends.
    bed_.platform().panel->remove(QStringLiteral("personal_access_token"));
    // Late enough for the test to hold the store before it arrives.
    bed_.server().enqueue("GET", panelPath(QStringLiteral("panel-1")),
                          FakeAnswer::json(jsonApiDocument(*bed_.platform().panel)).after(500ms));
    // The reset's registration answers late, so that the old panel's event comes while it runs.
    QJsonObject registered = *bed_.platform().panel;
    // A full answer for a second panel is written by hand here, because the server's own answer
    // would come without the delay.
    registered.insert(QStringLiteral("id"), QStringLiteral("panel-2"));
    registered.insert(QStringLiteral("secret"), QStringLiteral("secret-2"));
    registered.insert(QStringLiteral("personal_access_token"), QStringLiteral("token-2"));
    bed_.server().enqueue("POST", kPanelPath, FakeAnswer::json(jsonApiDocument(registered), 201).after(1s));

    // Kept as a task, not spawned, so that the test can later wait for exactly this load to end.
    QCoro::Task<> load = session_->initDisplayPanel();
    QTRY_COMPARE(loads(), 1);
    AsyncMutex& store = storageAccess_->lock;
    // Taken within the 500 ms before the load's answer arrives, so the load finds the store locked
    // and has to queue.
    AsyncMutex::Guard held = runTask(take(store));
    // Tried until the load is really waiting; each failed try takes the lock back, so the load
    // cannot slip through in between.
    QTRY_VERIFY(handedOver(store, held));
    // The load owns the lock now but resumes only on the next turn of the event loop, so the reset
    // begins before the load goes on.
    QCoro::Task<> reset = session_->reset();

    // The registration has been sent and its answer takes a second; in that time the overtaken
    // load ends and the old panel's event is pushed.
    QTRY_COMPARE(bed_.server().requestsTo("POST", kPanelPath).size(), 1);
    QVERIFY(waitForTask(load));
    QTest::qWait(300); // the old panel's channel would be open within a while
    QCOMPARE(channels().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-1"))), 0);
    bed_.platform().pushDeleted(QStringLiteral("panel-1"));
    QVERIFY(waitForTask(reset));
    QTest::qWait(300); // no reset may follow within a while
    // A second registration would mean that the deletion of panel-1 had reset the new pairing.
    QCOMPARE(bed_.server().requestsTo("POST", kPanelPath).size(), 1);
    QCOMPARE(session_->state().displayPanel->id, QStringLiteral("panel-2"));
    QCOMPARE(runTask(storage().getPairingData()), std::optional(PairingData{"panel-2", "secret-2"}));
    QTRY_COMPARE(channels().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-2"))), 1);
  }

  void thePanelIsPublishedWhateverTheLiveChannel_data() {
    QTest::addColumn<LiveFault>("fault");
    QTest::newRow("live host unreachable") << LiveFault::unreachable;
    QTest::newRow("no live-update key") << LiveFault::missingKey;
    QTest::newRow("empty live-update key") << LiveFault::emptyKey;
  }

  void thePanelIsPublishedWhateverTheLiveChannel() {
    QFETCH(LiveFault, fault);
    // Each fault is set up before startSession, so the session meets it from its first load on;
    // init undoes it for the next row.
    switch (fault) {
    case LiveFault::unreachable:
      bed_.server().setLiveUpdatesReachable(false);
      break;
    case LiveFault::missingKey:
      // The web authority stays, so registration still works and only the live channel lacks its
      // key.
      bed_.services().setEnvironment(
          QStringLiteral("WEB_AUTHORITY_EU_CLOUD=%1\n").arg(bed_.server().authority()));
      break;
    case LiveFault::emptyKey:
      bed_.services().setEnvironment(liveEnvironment(QString()));
      break;
    }
    startSession();
    runTask(session_->initialize());
    QCOMPARE(session_->state().status, StateStatus::success);
    QCOMPARE(session_->state().displayPanel->id, QStringLiteral("panel-1"));
    QTest::qWait(50); // no subscription may follow within a while
    QCOMPARE(channels().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-1"))), 0);
  }

  void aRegionChangeWhoseRegistrationFailsKeepsTheOldPanelAndClosesItsChannel() {
    startPaired();
    // Fails the one registration that the region change makes.
    bed_.server().enqueue(
        "POST", kPanelPath,
        FakeAnswer::errors(500, {QJsonObject{{QStringLiteral("title"), QStringLiteral("Down")}}}));
    const DataHostRegionWrapper custom{DataHostRegion::custom, bed_.server().authority()};
    runTask(session_->updateHostRegion(custom));

    QCOMPARE(session_->state().status, StateStatus::failure);
    // The state goes on showing the old panel, while its pairing and token are already gone from
    // the store, as the checks below confirm.
    QCOMPARE(session_->state().displayPanel->id, QStringLiteral("panel-1"));
    // The new region stays chosen even though registering there failed.
    QCOMPARE(session_->state().dataHostRegion, custom);
    QCOMPARE(runTask(storage().getPairingData()), std::nullopt);
    QCOMPARE(runTask(storage().getToken()), std::nullopt);
    QCOMPARE(bed_.server().requestsTo("POST", kPanelPath).size(), 1);
    QTRY_COMPARE(channels().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-1"))), 0);
  }

  void closingWhileAReplyIsDelayedPublishesNothingMore() {
    startPaired();
    bed_.server().enqueue("GET", panelPath(QStringLiteral("panel-1")),
                          slowAnswerNamed(QStringLiteral("Late")));
    QCoro::Task<> load = session_->initDisplayPanel();
    QTRY_COMPARE(loads(), 1);
    session_->close();
    // Counted after close, so any state that the late answer still caused would show as a
    // difference.
    const int published = states_.size();
    std::weak_ptr<SessionController> alive = session_;
    session_.reset();
    // The pending load holds a reference of its own, so releasing session_ does not destroy the
    // object beneath it; it goes once the load has ended.
    QVERIFY(!alive.expired()); // the load keeps its holder

    QVERIFY(waitForTask(load, 5s));
    // States still queued are delivered first, otherwise the comparison could pass too early.
    deliverQueuedEvents();
    QCOMPARE(states_.size(), published);
    QTRY_VERIFY(alive.expired());
  }

  void theHealthCheckRetriesUntilTheServerAnswersThenReloadsOnce() {
    durations_.healthCheckInterval = 20ms;
    startPaired();
    // Brings the session into failure, the state in which the health check starts.
    bed_.server().enqueue("GET", panelPath(QStringLiteral("panel-1")), FakeAnswer::errors(503, {}));
    runTask(session_->initDisplayPanel());
    QCOMPARE(session_->state().status, StateStatus::failure);
    const FakeAnswer down = FakeAnswer::errors(503, {});
    // Two failures are queued and the third ping gets the server's normal answer, hence three
    // pings and then one load.
    bed_.server().enqueue("GET", QStringLiteral("/ping"), down);
    bed_.server().enqueue("GET", QStringLiteral("/ping"), down);
    QTRY_VERIFY(!states_.isEmpty() && states_.last() == described(session_->state()));
    bed_.server().clearRequests();
    states_.clear();

    runTask(session_->pingUntilActive());
    QTRY_COMPARE(pings(), 3);
    QTRY_COMPARE(loads(), 1);
    QTRY_COMPARE(states_, (QStringList{"request panel-1", "success panel-1"}));
    QTest::qWait(100); // five more intervals: the chain has ended
    QCOMPARE(pings(), 3);
    QCOMPARE(loads(), 1);
  }

  void closingEndsTheHealthCheckWaitAtOnce() {
    // An hour is far beyond any timeout here, so the task can end in time only if closing cuts the
    // wait short.
    durations_.healthCheckInterval = 1h;
    startPaired();
    auto ping = session_->pingUntilActive();
    const std::weak_ptr<SessionController> alive = session_;
    session_->close();
    session_.reset();
    QTRY_VERIFY(alive.expired());
    QVERIFY(waitForTask(ping, 5s));
    // The first ping would come after the interval, so none was sent.
    QCOMPARE(pings(), 0);
  }

  void theBatteryIsReportedAfterTheFirstLoadAndThenRegularly() {
    durations_.batteryReportInterval = 30ms;
    startSession();
    runTask(session_->initialize());
    // The first report follows the load; two more show that the interval of 30 ms keeps repeating.
    QTRY_VERIFY(reports().size() >= 3);
    const QJsonObject device = reports().first().json()["data"]["attributes"]["device_info"].toObject();
    QVERIFY(device.contains(QStringLiteral("batteryLevel")));
    // The report carries the pairing secret as a query parameter.
    QCOMPARE(reports().first().queryValues(QStringLiteral("secret")), QStringList{"secret-1"});
  }

  void theLoadedPanelSetsTheScreen_data() {
    QTest::addColumn<TimePoint>("now");
    QTest::addColumn<double>("level");
    QTest::newRow("Wednesday noon, inside the hours") << berlin(16, 12) << 1.0;
    QTest::newRow("Saturday noon, the panel's 20 %") << berlin(19, 12) << 0.2;
  }

  void theLoadedPanelSetsTheScreen() {
    QFETCH(TimePoint, now);
    QFETCH(double, level);
    // The clock is set before the session starts, because the brightness is decided for the moment
    // of its first load.
    manualClock_.set(now);
    bed_.services().setClock(manualClock_);
    startSession();
    runTask(session_->initialize());
    QVERIFY(!brightness_.levels.isEmpty());
    // Only the last level counts; earlier ones may stem from the time before the panel was known.
    QCOMPARE(brightness_.levels.last(), level);
  }

  // Each row pairs a change with exactly the attributes its request must contain. Where only one
  // end of the working time is given, the other must be absent and not sent as null.
  void panelChanges_data() {
    QTest::addColumn<PanelChange>("change");
    QTest::addColumn<QJsonObject>("attributes");
    QTest::newRow("display name") << PanelChange([](SessionController& session) {
      return session.updateDisplayName(QStringLiteral("Front desk"));
    }) << QJsonObject{{"name", "Front desk"}};
    QTest::newRow("camera position") << PanelChange([](SessionController& session) {
      return session.updateCameraPosition(DisplayScannerPosition::topLeft);
    }) << QJsonObject{{"scanner_position", "top-left"}};
    QTest::newRow("working time") << PanelChange([](SessionController& session) {
      return session.updateStartEndDisplayTime(TimeOfDay{7, 30}, TimeOfDay{19, 0});
    }) << QJsonObject{{"active_from", "07:30:00"}, {"active_to", "19:00:00"}};
    QTest::newRow("only the start of the working time") << PanelChange([](SessionController& session) {
      return session.updateStartEndDisplayTime(TimeOfDay{6, 5}, std::nullopt);
    }) << QJsonObject{{"active_from", "06:05:00"}};
    QTest::newRow("only the end of the working time") << PanelChange([](SessionController& session) {
      return session.updateStartEndDisplayTime(std::nullopt, TimeOfDay{22, 0});
    }) << QJsonObject{{"active_to", "22:00:00"}};
  }

  void panelChanges() {
    QFETCH(PanelChange, change);
    QFETCH(QJsonObject, attributes);
    startPaired();
    QVERIFY(runTask(change(*session_)));
    const QList<RecordedRequest> sent = reports();
    // The first battery report was cleared by startPaired, so the one PATCH left is the change
    // itself.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().json()["data"]["attributes"].toObject(), attributes);
    QCOMPARE(session_->state().status, StateStatus::success);
    // Compares the first attribute in key order, for the working time active_from; the next test
    // goes through all of them.
    QCOMPARE(session_->state().displayPanel->toJson().value(attributes.begin().key()),
             attributes.begin().value());
  }

  // A load leaves before the change and its answer, the panel as it was, arrives after the change's:
  // once the change is on screen, no later state takes it back.
  void aLoadThatLeftBeforeAChangeNeverPublishesOverIt_data() { panelChanges_data(); }

  void aLoadThatLeftBeforeAChangeNeverPublishesOverIt() {
    QFETCH(PanelChange, change);
    QFETCH(QJsonObject, attributes);
    startPaired();
    // The document is built now, before the change, so this answer still shows the old values when
    // it arrives 500 ms later.
    bed_.server().enqueue("GET", panelPath(QStringLiteral("panel-1")),
                          FakeAnswer::json(jsonApiDocument(*bed_.platform().panel)).after(500ms));
    // One entry per published state: true if the panel carried all the changed attributes.
    QList<bool> carried;
    QObject::connect(session_.get(), &SessionController::stateChanged, this,
                     [&carried, attributes](const SessionState&, const SessionState& current) {
                       const QJsonObject panel = current.displayPanel->toJson();
                       bool all = true;
                       for (auto it = attributes.begin(); it != attributes.end(); ++it) {
                         all = all && panel.value(it.key()) == it.value();
                       }
                       carried.append(all);
                     });
    auto load = session_->initDisplayPanel();
    QTRY_COMPARE(loads(), 1);

    // The change is sent and answered while the load is still pending.
    QVERIFY(runTask(change(*session_)));
    QVERIFY(waitForTask(load));
    QTRY_VERIFY(!carried.isEmpty() && carried.last());
    QTest::qWait(100); // nothing older follows
    QVERIFY(carried.indexOf(true) >= 0);
    // Old values may appear before the change is first shown; from that state on, false would mean
    // that the load had taken it back.
    QVERIFY(!carried.mid(carried.indexOf(true)).contains(false));
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
      QCOMPARE(session_->state().displayPanel->toJson().value(it.key()), it.value());
    }
  }

  void aRejectedChangeFailsAndKeepsThePanel() {
    startPaired();
    // A copy, since the session's state moves on while the change is tried.
    const DisplayPanel before = *session_->state().displayPanel;
    bed_.server().enqueue(
        "PATCH", panelPath(QStringLiteral("panel-1")),
        FakeAnswer::errors(422, {QJsonObject{{QStringLiteral("title"), QStringLiteral("Too long")}}}));
    QVERIFY(!runTask(session_->updateDisplayName(QStringLiteral("A name far too long"))));
    QCOMPARE(session_->state().status, StateStatus::failure);
    // The fallbacks give an empty title if there are no errors, so the comparison fails cleanly
    // instead of reading a missing entry.
    QCOMPARE(session_->state().errors.value_or(QList<ErrorModel>()).value(0).title,
             QStringLiteral("Too long"));
    QCOMPARE(*session_->state().displayPanel, before);
  }

  void aPanelSavedElsewhereIsPublishedAsARequest() {
    startPaired();
    DisplayPanel saved = *session_->state().displayPanel;
    saved.name = QStringLiteral("Saved by the settings");
    session_->updateDisplay(saved);
    // The state is there as soon as the call returns, and it is request, not success, though the
    // panel is already the saved one.
    QCOMPARE(session_->state().status, StateStatus::request);
    QCOMPARE(session_->state().displayPanel, std::optional(saved));
  }

  // On a clock just before a mark nothing reloads by itself; each refresh that the schedule fires
  // loads the panel once, and the panel stays followed.
  void aRefreshComesWhenTheScheduleFiresIt_data() {
    QTest::addColumn<RefreshMark>("mark");
    QTest::addColumn<TimePoint>("now");
    // 50 ms before the mark at 10:10; the next row is 50 ms before the daily refresh at 00:00:01.
    QTest::newRow("a 5-minute mark") << RefreshMark::fiveMinutes << berlin(16, 10, 9, 59, 950);
    QTest::newRow("just after midnight") << RefreshMark::daily << berlin(17, 0, 0, 0, 950);
  }

  void aRefreshComesWhenTheScheduleFiresIt() {
    QFETCH(RefreshMark, mark);
    QFETCH(TimePoint, now);
    qputenv("TZ", "Europe/Berlin");
    // The first session only leaves a pairing in the store. The second one finds it there, so the
    // refresh loads panel-1 and registers nothing.
    startPaired();
    cleanup();
    bed_.server().clearRequests();
    manualClock_.set(now);
    bed_.services().setClock(manualClock_);
    // initialize is not called, so a load seen below can come only from the schedule.
    startSession();
    QTest::qWait(200); // the mark passes on this clock
    QCOMPARE(loads(), 0);

    bed_.services().refreshes().fire(mark);
    QTRY_COMPARE(loads(), 1);
    QTRY_COMPARE(session_->state().status, StateStatus::success);
    QCOMPARE(session_->state().displayPanel.value_or(DisplayPanel{}).id, QStringLiteral("panel-1"));
    QTRY_COMPARE(channels().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-1"))), 1);
    QTest::qWait(100); // no further load may follow within a while
    QCOMPARE(loads(), 1);
  }

  void aLoadWithoutTokenLeavesTheBearerOff() {
    startPaired();
    runTask(session_->initDisplayPanel());
    // The argument true asks for a load without the token; the stored token itself stays in place,
    // as the call before it shows.
    runTask(session_->initDisplayPanel(true));
    const QList<RecordedRequest> sent = bed_.server().requestsTo("GET", panelPath(QStringLiteral("panel-1")));
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer token-1"));
    QVERIFY(!sent[1].hasHeader("authorization"));
  }

  void theChosenLanguageLastsUntilAPanelNamesOne_data() {
    QTest::addColumn<QJsonValue>("panelLocale");
    QTest::addColumn<Locale>("expected");
    QTest::newRow("the panel names none") << QJsonValue(QJsonValue::Null) << Locale(u"it", u"IT");
    QTest::newRow("the panel names French") << QJsonValue(QStringLiteral("fr")) << Locale(u"fr");
  }

  void theChosenLanguageLastsUntilAPanelNamesOne() {
    QFETCH(QJsonValue, panelLocale);
    QFETCH(Locale, expected);
    // Written before the session starts, so that its first load already finds a stored language.
    QVERIFY(!runTask(storage().setLanguage(Locale(u"nl"))).isFailure());
    startSession();
    runTask(session_->initialize());
    QTRY_VERIFY(!states_.isEmpty());
    QCOMPARE(states_.first(), QStringLiteral("request")); // with the stored language
    // Changed after the first load, so it takes effect with the next one, at the end of this test.
    bed_.platform().panel->insert(QStringLiteral("default_locale"), panelLocale);

    runTask(session_->updateLanguage(Locale(u"it", u"IT")));
    QCOMPARE(session_->state().locale, Locale(u"it", u"IT"));
    // The store keeps the language alone: it_IT goes in and "it" comes back, while the session's
    // state and the application's default locale keep the region.
    QCOMPARE(runTask(storage().getLanguage()), std::optional(Locale(u"it")));
    QCOMPARE(QLocale().name(), QStringLiteral("it_IT"));

    runTask(session_->initDisplayPanel());
    // A panel without a locale leaves the choice at it_IT; one that names French replaces it.
    QCOMPARE(session_->state().locale, expected);
  }

  // Last: the keyring, once lost, stays lost for the rest of this run.
  void theChannelIsHeardFromItsSubscriptionEvenWhenTheLoadThenFails() {
    // The pairing is written while the keyring still works; the second session then loads panel-1
    // instead of registering.
    startPaired();
    cleanup();
    bed_.server().clearRequests();
    // What the session reads was learnt by the first one; only its writes fail from now on, and the
    // panel's loads bring no token to write.
    QVERIFY(loseTheKeyring());
    bed_.platform().panel->remove(QStringLiteral("personal_access_token"));
    startSession();
    runTask(session_->initialize());
    QCOMPARE(session_->state().status, StateStatus::failure); // the language could not be stored
    QCOMPARE(loads(), 1);
    QTRY_COMPARE(channels().subscriberCount(FakePlatform::channelOf(QStringLiteral("panel-1"))), 1);

    // The subscription must outlive the failed load: the event reaches the session and causes a
    // second load.
    bed_.platform().pushUpdated(QStringLiteral("panel-1"));
    QTRY_COMPARE(loads(), 2);
  }
};

QTEST_MAIN(SessionControllerIntegrationTest)
#include "session_controller_integration_test.moc"
