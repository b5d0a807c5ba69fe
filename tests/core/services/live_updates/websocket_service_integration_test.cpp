/*
 * Exercises the live-update service end to end: a test triggers events on the fake server, the
 * service delivers them through feeds, and signal spies count what arrives. Each test starts with
 * a fresh server and a service already subscribed to one channel, while the storage and
 * environment are shared by the whole run. The server's record of request URLs, close codes and
 * subscriber counts shows connection behaviour that the feeds cannot. Most waiting runs the event
 * loop until a condition holds; fixed pauses serve where the absence of a reconnection is the
 * result.
 */
#include "core/services/environment/environment_utils.h"
#include "core/services/live_updates/websocket_service.h"
#include "core/services/storage/user_data_service.h"

#include "support/fake_platform/fake_platform_server.h"
#include "support/fake_pusher_channels.h"
#include "support/json_fixture.h"
#include "support/run_task.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const QString kChannel = QStringLiteral("display-panels.panel-42");
const QString kUpdated = QStringLiteral("display-panels.updated");
const QString kDeleted = QStringLiteral("display-panels.deleted");
// Reserved for flush(), so the marker does not add to the counts of the events under test.
const QString kMarker = QStringLiteral("test.marker");

// Writes the fixture again as compact JSON, so tests compare against this text and not against the
// file's own spacing.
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
  // The key has to match the one the fake server uses, because it becomes part of the connection
  // path. The storage inside outlives single tests, which is why init() saves the region again for
  // each new server.
  TestServices services_{QStringLiteral("PUSHER_APP_KEY_CUSTOM=") +
                         FakePusherChannels::kDefaultAppKey.toString()};

  FakePusherChannels& channels() { return server_->liveUpdates(); }

  // Events on one websocket arrive in order: once the marker is in, everything sent before it is too.
  bool flush() {
    // The spy must exist before the trigger. The result is false if the marker has not arrived
    // within five seconds, so callers verify it before they look at counts.
    LiveEventFeed* marker = service_->bindEvent(kMarker, false);
    QSignalSpy seen(marker, &LiveEventFeed::received);
    channels().trigger(kChannel, kMarker, QString());
    return seen.wait(5000);
  }

private Q_SLOTS:
  // The test CA has to be trusted before the first TLS connection, which init() makes.
  void initTestCase() { TestTls::trustTestCa(); }

  // The order matters: the server must be running before its authority is known, and the region
  // must be stored before the service starts from that storage. Waiting for one subscriber lets
  // tests trigger events at once.
  void init() {
    server_ = std::make_unique<FakePlatformServer>();
    QVERIFY(server_->start());
    QVERIFY(!runTask(services_.storage().setDataHostRegion(customRegion(server_->authority()))).isFailure());
    service_ = runTask(WebsocketService::init(kChannel, services_.storage(), services_.environment()));
    QTRY_COMPARE(channels().subscriberCount(kChannel), 1);
  }

  // The service goes first, so it does not see its server vanish and begin to reconnect. Objects
  // handed to deleteLater() are then destroyed explicitly, since they would otherwise wait for an
  // event loop and could reach into the next test.
  void cleanup() {
    service_.reset();
    server_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void connectsToTheRegionsLiveUpdateHostOnTheAuthoritysPort() {
    const QUrl url = channels().requestUrls().first();
    QCOMPARE(url.path(), QStringLiteral("/app/") + FakePusherChannels::kDefaultAppKey.toString());
    QVERIFY(service_->isConnected());

    // The same derivation is checked without a connection: the host gains the "ws." prefix and the
    // port is taken from the authority.
    const PusherClientOptions options =
        WebsocketService::connectionForRegion(services_.environment(), customRegion(server_->authority()));
    QCOMPARE(options.host, QStringLiteral("ws.kiosk.test"));
    QCOMPARE(options.port, int(server_->port()));
    QVERIFY(options.secure);
    // An authority without a port falls back to 443.
    QCOMPARE(WebsocketService::connectionForRegion(services_.environment(),
                                                   customRegion(QStringLiteral("kiosk.test")))
                 .port,
             443);
  }

  // The second bind asks for no data, yet it returns the same feed with the data choice unchanged.
  // Two triggers must give two arrivals per spy; a doubled binding underneath would give four.
  void twoBindsOfAnEventShareOneFeedAndEachSubscriberGetsEachEventOnce() {
    LiveEventFeed* first = service_->bindEvent(kUpdated);
    LiveEventFeed* second = service_->bindEvent(kUpdated, false);
    QCOMPARE(first, second);
    QVERIFY(first->returnsData()); // the first request's choice stays

    QSignalSpy one(first, &LiveEventFeed::received);
    QSignalSpy other(second, &LiveEventFeed::received);
    const QString payload = fixtureText(QStringLiteral("panel_updated_event.json"));
    channels().trigger(kChannel, kUpdated, payload);
    channels().trigger(kChannel, kUpdated, QStringLiteral("not json"));
    QVERIFY(flush());
    QCOMPARE(one.count(), 2);
    QCOMPARE(other.count(), 2);
    // The data as it came, whatever it is: decoding it is the subscriber's business.
    QCOMPARE(one.at(0).first().toString(), payload);
    QCOMPARE(one.at(1).first().toString(), QStringLiteral("not json"));
  }

  // Four payloads, among them invalid JSON and empty text, must give four signals that each carry
  // an empty string. The payload therefore decides neither whether the signal is sent nor what it
  // holds.
  void feedWithoutDataGivesOneEmptyTextPerEventWhateverThePayload() {
    LiveEventFeed* deleted = service_->bindEvent(kDeleted, false);
    QSignalSpy received(deleted, &LiveEventFeed::received);
    const QStringList payloads{fixtureText(QStringLiteral("panel_updated_event.json")),
                               QStringLiteral("not json"), QString(), QStringLiteral("{}")};
    for (const QString& payload : payloads) {
      channels().trigger(kChannel, kDeleted, payload);
    }
    QVERIFY(flush());
    QCOMPARE(received.count(), payloads.size());
    for (const QList<QVariant>& arguments : std::as_const(received)) {
      QCOMPARE(arguments.first().toString(), QString());
    }
  }

  void afterTheServerDropsTheConnectionTheServiceComesBackAndReceivesLaterEvents() {
    LiveEventFeed* deleted = service_->bindEvent(kDeleted, false);
    QSignalSpy received(deleted, &LiveEventFeed::received);
    channels().dropConnections();
    // Seeing the loss first matters: otherwise the wait for one subscriber could be met by the old
    // subscription.
    QTRY_VERIFY(!service_->isConnected());

    QTRY_COMPARE_WITH_TIMEOUT(channels().subscriberCount(kChannel), 1, 10000);
    // One request from init() and one from the reconnection. The feed bound before the drop is
    // used again below without another bind.
    QCOMPARE(channels().requestUrls().size(), 2);
    channels().trigger(kChannel, kDeleted, QStringLiteral("{}"));
    QVERIFY(received.wait(5000));
  }

  // Over the product's bound, the server is told why the connection ends (1009, message too big),
  // not left with a cut line; the service comes back and hears what follows.
  void anOversizedMessageIsClosedAsTooBigAndLaterEventsArrive() {
    LiveEventFeed* deleted = service_->bindEvent(kDeleted, false);
    QSignalSpy received(deleted, &LiveEventFeed::received);
    // This is 2,097,152 characters, enough to exceed the service's limit on message size.
    channels().trigger(kChannel, kDeleted, QString(2 * 1024 * 1024, u'x'));
    // The second request marks the reconnection, and by then the close code of the first
    // connection is recorded. The subscription follows later and needs its own wait before the
    // next trigger.
    QTRY_COMPARE_WITH_TIMEOUT(channels().requestUrls().size(), 2, 10000);
    QCOMPARE(channels().clientCloseCodes(), QList<int>{QWebSocketProtocol::CloseCodeTooMuchData});
    QTRY_COMPARE_WITH_TIMEOUT(channels().subscriberCount(kChannel), 1, 10000);
    // The oversized message must not reach the subscriber, not even in part.
    QCOMPARE(received.count(), 0);
    channels().trigger(kChannel, kDeleted, QStringLiteral("{}"));
    QVERIFY(received.wait(5000));
  }

  // Disposal has to send the unsubscribe before closing with the normal code. After the pause the
  // request count is still the one from init(), which shows that this close does not start the
  // reconnection.
  void disposeUnsubscribesAndStopsReconnecting() {
    LiveEventFeed* updated = service_->bindEvent(kUpdated);
    QSignalSpy received(updated, &LiveEventFeed::received);
    QSignalSpy unsubscribed(&channels(), &FakePusherChannels::unsubscribed);
    service_->dispose();
    QTRY_COMPARE(unsubscribed.count(), 1);
    QCOMPARE(unsubscribed.first().first().toString(), kChannel);
    QTRY_COMPARE(channels().connectionCount(), 0);
    QCOMPARE(channels().clientCloseCodes(), QList<int>{QWebSocketProtocol::CloseCodeNormal});

    QTest::qWait(1500); // fixed window: longer than the reconnection pause, and no reconnection
    QCOMPARE(channels().requestUrls().size(), 1);
    QVERIFY(service_->isDisposed());
    QCOMPARE(received.count(), 0);
  }

  void subscriberMayDisposeAndDestroyTheServiceFromInsideAnEventWhileFramesArrive() {
    LiveEventFeed* deleted = service_->bindEvent(kDeleted, false);
    bool destroyed = false;
    // The service is destroyed while its own feed is still emitting, so the code that delivers
    // events must not touch the service after the signal returns. A second delivery would call
    // dispose() through the now empty pointer, so the test also relies on the feed falling silent.
    QObject::connect(deleted, &LiveEventFeed::received, [this, &destroyed] {
      service_->dispose();
      service_.reset();
      destroyed = true;
    });
    // The server goes on sending while the terminal closes.
    QTimer flood;
    // A zero interval fires on each pass of the event loop, so more frames keep arriving during
    // the close.
    flood.callOnTimeout([this] { channels().trigger(kChannel, kDeleted, QString(4096, u'x')); });
    flood.start(0);
    QTRY_VERIFY(destroyed);
    // The service object is already gone here, so the closing handshake has to finish without it.
    QTRY_COMPARE(channels().connectionCount(), 0);
    flood.stop();
    // The server saw the unsubscribe and an orderly close, not a reset.
    QVERIFY(channels().receivedEvents().contains(QStringLiteral("pusher:unsubscribe")));
    QCOMPARE(channels().clientCloseCodes(), QList<int>{QWebSocketProtocol::CloseCodeNormal});
  }

  void emptyLiveUpdateKeyKeepsTheChannelClosedWithOneLogLine() {
    // The service from init() is removed first, so that it cannot add requests to the count
    // checked below.
    service_.reset();
    TestServices keyless(QStringLiteral("PUSHER_APP_KEY_CUSTOM="));
    const QRegularExpression offLine(QStringLiteral("no live-update key"));
    // Together these two calls demand exactly one such line: the first absorbs one warning and
    // fails the test if none comes, and the second fails it on a further one.
    QTest::ignoreMessage(QtWarningMsg, offLine);
    QTest::failOnWarning(offLine);
    std::unique_ptr<WebsocketService> off =
        runTask(WebsocketService::init(kChannel, services_.storage(), keyless.environment()));
    QVERIFY(off);
    // Without a key, init() still returns a service, and binding still returns a feed. Callers can
    // use both as usual, and the feed simply has no connection behind it.
    QVERIFY(off->isOff());
    QVERIFY(!off->isConnected());
    LiveEventFeed* updated = off->bindEvent(kUpdated);
    QVERIFY(updated);
    QTest::qWait(1500); // fixed window: longer than a reconnection pause, and no connection
    QCOMPARE(channels().requestUrls().size(), 1); // the one of init(), before this test's service
    off->dispose();
  }

  // The pong must come from the service without help from a subscriber, and answering must leave
  // the connection up.
  void serverPingIsAnswered() {
    QSignalSpy pongs(&channels(), &FakePusherChannels::pongReceived);
    channels().pingClients();
    QVERIFY(pongs.wait(5000));
    QVERIFY(service_->isConnected());
  }
};

QTEST_GUILESS_MAIN(WebsocketServiceIntegrationTest)
#include "websocket_service_integration_test.moc"
