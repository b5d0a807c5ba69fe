#include "core/services/environment/environment_utils.h"
#include "core/services/live_updates/websocket_service.h"
#include "core/services/storage/user_data_service.h"

#include "support/test_services.h"
#include "support/fake_platform/fake_platform_server.h"
#include "support/fake_pusher_channels.h"
#include "support/json_fixture.h"
#include "support/run_task.h"
#include "support/tls/test_tls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString kChannel = QStringLiteral("display-panels.panel-42");
const QString kUpdated = QStringLiteral("display-panels.updated");
const QString kDeleted = QStringLiteral("display-panels.deleted");
const QString kMarker = QStringLiteral("test.marker");

QString fixtureText(const QString& name) {
  const QJsonObject document = loadJsonFixture(QStringLiteral("core/services/live_updates/fixtures/") + name);
  return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
}

DataHostRegionWrapper customRegion(const QString& host) {
  return DataHostRegionWrapper{DataHostRegion::custom, host};
}
} // namespace

// The live-update service against the fake platform's websocket endpoint, over TLS with the test CA,
// reached by the region's address the way the terminal reaches the real one.
class WebsocketServiceIntegrationTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<FakePlatformServer> server_;
  std::unique_ptr<WebsocketService> service_;
  TestServices services_{QStringLiteral("PUSHER_APP_KEY_CUSTOM=") + FakePusherChannels::kDefaultAppKey.toString()};

  FakePusherChannels& channels() { return server_->liveUpdates(); }

  // Events on one websocket arrive in order: once the marker is in, everything sent before it is too.
  bool flush() {
    LiveEventFeed* marker = service_->bindEvent(kMarker, false);
    QSignalSpy seen(marker, &LiveEventFeed::received);
    channels().trigger(kChannel, kMarker, QString());
    return seen.wait(5000);
  }

private Q_SLOTS:
  void initTestCase() {
    TestTls::trustTestCa();
  }

  void init() {
    server_ = std::make_unique<FakePlatformServer>();
    QVERIFY(server_->start());
    QVERIFY(!runTask(services_.storage().setDataHostRegion(customRegion(server_->authority()))).isFailure());
    service_ = runTask(WebsocketService::init(kChannel, services_.storage(), services_.environment()));
    QTRY_COMPARE(channels().subscriberCount(kChannel), 1);
  }

  void cleanup() {
    service_.reset();
    server_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void connectsToTheRegionsLiveUpdateHostOnTheAuthoritysPort() {
    const QUrl url = channels().requestUrls().first();
    QCOMPARE(url.path(), QStringLiteral("/app/") + FakePusherChannels::kDefaultAppKey.toString());
    QVERIFY(service_->isConnected());

    const PusherClientOptions options =
        WebsocketService::connectionForRegion(services_.environment(), customRegion(server_->authority()));
    QCOMPARE(options.host, QStringLiteral("ws.kiosk.test"));
    QCOMPARE(options.port, int(server_->port()));
    QVERIFY(options.secure);
    QCOMPARE(
        WebsocketService::connectionForRegion(services_.environment(), customRegion(QStringLiteral("kiosk.test"))).port,
        443);
  }

  void twoBindsOfAnEventShareOneFeedAndEachSubscriberGetsEachEventOnce() {
    LiveEventFeed* first = service_->bindEvent(kUpdated);
    LiveEventFeed* second = service_->bindEvent(kUpdated, false);
    QCOMPARE(first, second);
    QVERIFY(first->returnsData()); // the first request's choice stays

    QSignalSpy one(first, &LiveEventFeed::received);
    QSignalSpy other(second, &LiveEventFeed::received);
    channels().trigger(kChannel, kUpdated, fixtureText(QStringLiteral("panel_updated_event.json")));
    channels().trigger(kChannel, kUpdated, fixtureText(QStringLiteral("panel_updated_event.json")));
    QVERIFY(flush());
    QCOMPARE(one.count(), 2);
    QCOMPARE(other.count(), 2);
  }

  void feedWithoutDataGivesOneNonePerEventWhateverThePayload() {
    LiveEventFeed* deleted = service_->bindEvent(kDeleted, false);
    QSignalSpy received(deleted, &LiveEventFeed::received);
    QSignalSpy failed(deleted, &LiveEventFeed::failed);
    const QStringList payloads{fixtureText(QStringLiteral("panel_updated_event.json")),
                               QStringLiteral("not json"), QString(), QStringLiteral("{}")};
    for (const QString& payload : payloads) {
      channels().trigger(kChannel, kDeleted, payload);
    }
    QVERIFY(flush());
    QCOMPARE(received.count(), payloads.size());
    for (const QList<QVariant>& arguments : std::as_const(received)) {
      QCOMPARE(arguments.first().value<std::optional<DisplayPanel>>(), std::nullopt);
    }
    QCOMPARE(failed.count(), 0);
  }

  void panelPayloadDecodesWithItsOrganizationJoinedIn() {
    LiveEventFeed* updated = service_->bindEvent(kUpdated);
    QSignalSpy received(updated, &LiveEventFeed::received);
    channels().trigger(kChannel, kUpdated, fixtureText(QStringLiteral("panel_updated_event.json")));
    QVERIFY(received.wait(5000));

    const auto panel = received.first().first().value<std::optional<DisplayPanel>>();
    QVERIFY(panel);
    QCOMPARE(panel->id, QStringLiteral("panel-42"));
    QCOMPARE(panel->secret, QStringLiteral("s3cr3t-42"));
    QVERIFY(panel->allowCheckIn);
    QVERIFY(panel->organization);
    QCOMPARE(panel->organization->name, QStringLiteral("Acme Offices"));
    QCOMPARE(panel->organization->countryCode, std::optional<QString>(QStringLiteral("DE")));
  }

  void malformedPayloadReachesTheFeedAsAnError_data() {
    QTest::addColumn<QString>("payload");
    QTest::newRow("not JSON") << QStringLiteral("{\"data\":");
    QTest::newRow("not an object") << QStringLiteral("[1,2]");
    QTest::newRow("no data object") << QStringLiteral("{\"data\":[]}");
    QTest::newRow("empty") << QString();
    QTest::newRow("not a valid panel") << fixtureText(QStringLiteral("panel_without_secret_event.json"));
    QTest::newRow("not JSON:API") << fixtureText(QStringLiteral("panel_with_broken_included_event.json"));
  }
  void malformedPayloadReachesTheFeedAsAnError() {
    QFETCH(QString, payload);
    LiveEventFeed* updated = service_->bindEvent(kUpdated);
    QSignalSpy received(updated, &LiveEventFeed::received);
    QSignalSpy failed(updated, &LiveEventFeed::failed);
    channels().trigger(kChannel, kUpdated, payload);
    QVERIFY(failed.wait(5000));
    QVERIFY(!failed.first().first().toString().isEmpty());
    QCOMPARE(received.count(), 0);

    // The feed goes on with the next event.
    channels().trigger(kChannel, kUpdated, fixtureText(QStringLiteral("panel_updated_event.json")));
    QVERIFY(received.wait(5000));
    QCOMPARE(failed.count(), 1);
  }

  void afterTheServerDropsTheConnectionTheServiceComesBackAndReceivesLaterEvents() {
    LiveEventFeed* deleted = service_->bindEvent(kDeleted, false);
    QSignalSpy received(deleted, &LiveEventFeed::received);
    QElapsedTimer sinceDrop;
    sinceDrop.start();
    channels().dropConnections();
    QTRY_VERIFY(!service_->isConnected());

    QTRY_COMPARE_WITH_TIMEOUT(channels().subscriberCount(kChannel), 1, 10000);
    QVERIFY2(sinceDrop.elapsed() >= 900, "the service must pause about a second before it reconnects");
    QCOMPARE(channels().requestUrls().size(), 2);
    channels().trigger(kChannel, kDeleted, QStringLiteral("{}"));
    QVERIFY(received.wait(5000));
  }

  void disposeUnsubscribesAndStopsReconnecting() {
    LiveEventFeed* updated = service_->bindEvent(kUpdated);
    QSignalSpy received(updated, &LiveEventFeed::received);
    QSignalSpy unsubscribed(&channels(), &FakePusherChannels::unsubscribed);
    service_->dispose();
    QTRY_COMPARE(unsubscribed.count(), 1);
    QCOMPARE(unsubscribed.first().first().toString(), kChannel);
    QTRY_COMPARE(channels().connectionCount(), 0);

    QTest::qWait(1500); // longer than the reconnection pause
    QCOMPARE(channels().requestUrls().size(), 1);
    QVERIFY(service_->isDisposed());
    QCOMPARE(received.count(), 0);
  }

  void subscriberMayDestroyTheServiceFromInsideAnEvent() {
    LiveEventFeed* deleted = service_->bindEvent(kDeleted, false);
    bool destroyed = false;
    QObject::connect(deleted, &LiveEventFeed::received, [this, &destroyed] {
      service_.reset();
      destroyed = true;
    });
    channels().trigger(kChannel, kDeleted, QString());
    QTRY_VERIFY(destroyed);
    QTRY_COMPARE(channels().connectionCount(), 0);
  }

  void serverPingIsAnswered() {
    QSignalSpy pongs(&channels(), &FakePusherChannels::pongReceived);
    channels().pingClients();
    QVERIFY(pongs.wait(5000));
    QVERIFY(service_->isConnected());
  }
};

QTEST_GUILESS_MAIN(WebsocketServiceIntegrationTest)
#include "websocket_service_integration_test.moc"
