/*
 * Runs PusherClient against a fake Pusher server on the loopback interface and watches both ends.
 * The client reports through signals, recorded by QSignalSpy; the fake records request URLs,
 * events and close codes, and can refuse, drop, stay silent or send odd messages. The traffic is
 * asynchronous, so tests wait with the QTRY macros; to show that something did not happen they
 * first wait for a later answer or for longer than the longest pause. Pauses are cut to
 * milliseconds, and init starts a new server for each test.
 */
#include "core/services/live_updates/pusher_client.h"

#include "support/fake_pusher_channels.h"
#include "support/loopback_pusher_server.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {
// Distinct pauses, so that each reconnection shows which class of ending it followed.
constexpr ReconnectPauses kPauses{
    .afterDrop = 30ms, .afterRefusal = 300ms, .firstBackoff = 40ms, .longestBackoff = 160ms};
constexpr milliseconds kCloseTimeout = 100ms;

const QString kChannel = QStringLiteral("display-panels.42");
const QString kEvent = QStringLiteral("display-panels.updated");

// The default key is the one the fake accepts; another key gets the client refused. Short pauses
// keep the tests quick, and plain ws needs no certificate.
PusherClientOptions optionsFor(quint16 port, QString appKey = FakePusherChannels::kDefaultAppKey.toString()) {
  PusherClientOptions options;
  options.host = QStringLiteral("127.0.0.1");
  options.port = port;
  options.appKey = std::move(appKey);
  options.secure = false;
  options.reconnectPauses = kPauses;
  options.closeTimeout = kCloseTimeout;
  return options;
}

// connectionLost carries the reason first and the pause before the next attempt second.
milliseconds pauseOf(const QList<QVariant>& lost) {
  return lost.at(1).value<milliseconds>();
}
} // namespace

class PusherClientTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<LoopbackPusherServer> server_;

  FakePusherChannels& channels() { return server_->channels(); }

  // A client that is connected and subscribed to kChannel.
  std::unique_ptr<PusherClient> subscribedClient(PusherClientOptions options) {
    auto client = std::make_unique<PusherClient>(std::move(options));
    // Subscribing may come before connecting: the client keeps the channel and asks for it once
    // connected, and again after a reconnection.
    client->subscribe(kChannel);
    client->connectToServer();
    // Waits for the server's view, not the client's. On a timeout the caller gets null, so each
    // test checks the client before using it.
    if (!QTest::qWaitFor([this] { return channels().subscriberCount(kChannel) == 1; })) {
      return nullptr;
    }
    return client;
  }

private Q_SLOTS:
  void init() {
    server_ = std::make_unique<LoopbackPusherServer>();
    QVERIFY(server_->listen());
  }
  void cleanup() {
    server_.reset();
    // Disposed connections finish their closing handshake within the bound, then go.
    QTest::qWait(static_cast<int>(2 * kCloseTimeout.count()));
    // Deletions asked for with deleteLater are carried out now, so that no such object of this
    // test lives on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void connectionUrlNamesTheApplicationAndTheProtocol_data() {
    QTest::addColumn<QString>("appKey");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("expected");
    const QString query = QStringLiteral("?protocol=7&client=kiosk-qt&version=1.0.0&flash=false");
    QTest::newRow("secure") << QStringLiteral("abc123") << true
                            << QStringLiteral("wss://ws.kiosk.test:8443/app/abc123") + query;
    QTest::newRow("plain") << QStringLiteral("abc123") << false
                           << QStringLiteral("ws://ws.kiosk.test:8443/app/abc123") + query;
    // Left as it is, the key would end the path at its question mark and bring its own protocol
    // number. Encoded, it stays one path segment: / becomes %2F, ? %3F, = %3D and # %23.
    QTest::newRow("key cannot add a path or a query")
        << QStringLiteral("a/b?protocol=1#x") << true
        << QStringLiteral("wss://ws.kiosk.test:8443/app/a%2Fb%3Fprotocol%3D1%23x") + query;
  }
  void connectionUrlNamesTheApplicationAndTheProtocol() {
    QFETCH(QString, appKey);
    QFETCH(bool, secure);
    QFETCH(QString, expected);
    PusherClientOptions options;
    options.host = QStringLiteral("ws.kiosk.test");
    options.port = 8443;
    options.appKey = appKey;
    options.secure = secure;
    QCOMPARE(PusherClient::connectionUrl(options).toString(QUrl::FullyEncoded), expected);
  }

  void connectsAndReceivesEventsOfItsChannel() {
    auto client = std::make_unique<PusherClient>(optionsFor(server_->port()));
    QSignalSpy established(client.get(), &PusherClient::connectionEstablished);
    QSignalSpy succeeded(client.get(), &PusherClient::subscriptionSucceeded);
    QSignalSpy events(client.get(), &PusherClient::eventReceived);
    client->subscribe(kChannel);
    client->connectToServer();

    QTRY_COMPARE(succeeded.count(), 1);
    QCOMPARE(succeeded.first().first().toString(), kChannel);
    QCOMPARE(established.count(), 1);
    QVERIFY(client->isConnected());
    QCOMPARE(client->socketId(), established.first().first().toString());
    const QUrlQuery query(channels().requestUrls().first());
    QCOMPARE(query.queryItemValue(QStringLiteral("protocol")), QStringLiteral("7"));

    // The foreign event goes out first: were it delivered, it would be the first in events and the
    // comparison below would fail.
    channels().trigger(QStringLiteral("display-panels.other"), kEvent, QStringLiteral("{}"));
    channels().trigger(kChannel, kEvent, QStringLiteral("{\"id\":1}"));
    QTRY_COMPARE(events.count(), 1);
    QCOMPARE(events.first(), (QVariantList{kChannel, kEvent, QStringLiteral("{\"id\":1}")}));
  }

  void channelSubscribedWhileConnectedIsSubscribedAtOnce() {
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    client->subscribe(QStringLiteral("second"));
    QTRY_COMPARE(channels().subscriberCount(QStringLiteral("second")), 1);

    // Unsubscribing needs a round through the event loop, so the server's signal is awaited before
    // the count is read.
    QSignalSpy unsubscribed(&channels(), &FakePusherChannels::unsubscribed);
    client->unsubscribe(kChannel);
    QTRY_COMPARE(unsubscribed.count(), 1);
    QCOMPARE(channels().subscriberCount(kChannel), 0);
  }

  void answersTheServersPing() {
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    QSignalSpy pongs(&channels(), &FakePusherChannels::pongReceived);
    channels().pingClients();
    QTRY_COMPARE(pongs.count(), 1);
    QVERIFY(client->isConnected());
  }

  void reconnectsAfterADelayAndSubscribesAgain() {
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    QSignalSpy lost(client.get(), &PusherClient::connectionLost);
    QSignalSpy events(client.get(), &PusherClient::eventReceived);

    channels().dropConnections();
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(pauseOf(lost.first()), kPauses.afterDrop);
    // The count was 1 before the drop too, so it tells of the new subscription only because the
    // loss was awaited first.
    QTRY_COMPARE(channels().subscriberCount(kChannel), 1);
    QCOMPARE(channels().requestUrls().size(), 2);

    channels().trigger(kChannel, kEvent, QStringLiteral("after"));
    QTRY_COMPARE(events.count(), 1);
    QCOMPARE(events.first().at(2).toString(), QStringLiteral("after"));
  }

  void keepsTryingWhileTheServerIsAway() {
    // Listening once and closing again finds a free port on which nobody answers for now.
    QWebSocketServer away(QStringLiteral("away"), QWebSocketServer::NonSecureMode);
    QVERIFY(away.listen(QHostAddress::LocalHost, 0));
    const quint16 port = away.serverPort();
    away.close();

    PusherClient client(optionsFor(port));
    QSignalSpy lost(&client, &PusherClient::connectionLost);
    QSignalSpy established(&client, &PusherClient::connectionEstablished);
    client.connectToServer();
    QTRY_VERIFY(lost.count() >= 3);

    // The server comes back on the same port. The sockets accepted by away are handed to the fake
    // channels of back, whose own listen is not called.
    LoopbackPusherServer back;
    QObject::connect(&away, &QWebSocketServer::newConnection, &back, [&away, &back] {
      back.channels().accept(std::unique_ptr<QWebSocket>(away.nextPendingConnection()));
    });
    QVERIFY(away.listen(QHostAddress::LocalHost, port));
    QTRY_COMPARE(established.count(), 1);
  }

  void refusedApplicationIsRetriedSlowly() {
    PusherClient client(optionsFor(server_->port(), QStringLiteral("unknown-key")));
    QSignalSpy lost(&client, &PusherClient::connectionLost);
    client.connectToServer();
    // The second request proves that a refusal delays the client but does not stop it; the pause
    // is 300 ms instead of 30.
    QTRY_VERIFY(channels().requestUrls().size() >= 2);
    QVERIFY(lost.count() >= 1);
    QCOMPARE(pauseOf(lost.first()), kPauses.afterRefusal);
    QVERIFY(!client.isConnected());
  }

  void defaultPausesAreTheServicesOwn() {
    const ReconnectPauses pauses = PusherClientOptions().reconnectPauses;
    // In order: after a drop, after a refusal, first and longest back-off.
    QCOMPARE(pauses, (ReconnectPauses{1s, 60s, 1s, 60s}));
  }

  void pauseFollowsHowTheConnectionEnded_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("code");
    QTest::addColumn<milliseconds>("pause");
    // The hundreds of the code decide: 40xx waits 300 ms, 41xx backs off from 40 ms, 42xx returns
    // after 30 ms. The rows take codes at or near the edges of these ranges, some as an error
    // event and some as a close code. Codes outside them, such as 1000 and 4300, count as a plain
    // drop.
    QTest::newRow("error 4001: refused") << QStringLiteral("error") << 4001 << kPauses.afterRefusal;
    QTest::newRow("error 4099: refused") << QStringLiteral("error") << 4099 << kPauses.afterRefusal;
    QTest::newRow("close 4009: refused") << QStringLiteral("close") << 4009 << kPauses.afterRefusal;
    QTest::newRow("error 4100: back off") << QStringLiteral("error") << 4100 << kPauses.firstBackoff;
    QTest::newRow("close 4199: back off") << QStringLiteral("close") << 4199 << kPauses.firstBackoff;
    QTest::newRow("error 4200: reconnect") << QStringLiteral("error") << 4200 << kPauses.afterDrop;
    QTest::newRow("close 4299: reconnect") << QStringLiteral("close") << 4299 << kPauses.afterDrop;
    QTest::newRow("close 1000") << QStringLiteral("close") << 1000 << kPauses.afterDrop;
    QTest::newRow("close 4300") << QStringLiteral("close") << 4300 << kPauses.afterDrop;
    QTest::newRow("dropped line") << QStringLiteral("drop") << 0 << kPauses.afterDrop;
  }
  void pauseFollowsHowTheConnectionEnded() {
    QFETCH(QString, ending);
    QFETCH(int, code);
    QFETCH(milliseconds, pause);
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    QSignalSpy lost(client.get(), &PusherClient::connectionLost);
    if (ending == u"error") {
      channels().sendError(code, QStringLiteral("go away"));
    } else if (ending == u"close") {
      channels().closeConnections(code, QStringLiteral("go away"));
    } else {
      channels().dropConnections();
    }
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(pauseOf(lost.first()), pause);
    // Every class comes back by itself.
    QTRY_COMPARE(channels().subscriberCount(kChannel), 1);
    // Still one loss: an error event and the closing that goes with it are reported once.
    QCOMPARE(lost.count(), 1);
  }

  void errorOutsideTheClosingCodesLeavesTheConnectionOpen_data() {
    QTest::addColumn<QJsonValue>("code");
    QTest::newRow("4301") << QJsonValue(4301);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    // A code in quotes is not taken for the number 4001, which would mean a refusal.
    QTest::newRow("text") << QJsonValue(QStringLiteral("4001"));
  }
  void errorOutsideTheClosingCodesLeavesTheConnectionOpen() {
    QFETCH(QJsonValue, code);
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    QSignalSpy lost(client.get(), &PusherClient::connectionLost);
    QSignalSpy pongs(&channels(), &FakePusherChannels::pongReceived);
    channels().sendError(code, QStringLiteral("client event rejected"));
    channels().pingClients(); // answered after the error: the error was handled by then
    QTRY_COMPARE(pongs.count(), 1);
    QCOMPARE(lost.count(), 0);
    QCOMPARE(channels().requestUrls().size(), 1);
  }

  void backoffDoublesUpToTheLongestAndStartsAfreshAfterASuccess() {
    // The fake refuses new connections with 4100, a back-off code, until the code is set to 0.
    channels().setRefusalCode(4100);
    PusherClient client(optionsFor(server_->port()));
    QSignalSpy lost(&client, &PusherClient::connectionLost);
    QSignalSpy established(&client, &PusherClient::connectionEstablished);
    client.connectToServer();
    QTRY_COMPARE(lost.count(), 4);
    QList<milliseconds> pauses;
    for (const QList<QVariant>& arguments : std::as_const(lost)) {
      pauses.append(pauseOf(arguments));
    }
    // 40 doubles to 80 and 160; the next step would be 320, but the longest back-off holds it at
    // 160.
    QCOMPARE(pauses, (QList<milliseconds>{40ms, 80ms, 160ms, 160ms}));

    channels().setRefusalCode(0);
    QTRY_COMPARE(established.count(), 1);
    // After one success the line is dropped and the following attempt refused. Its pause is 40 ms
    // again and not 160, so the success has reset the back-off.
    channels().setRefusalCode(4100);
    lost.clear();
    channels().dropConnections();
    QTRY_COMPARE(lost.count(), 2);
    QCOMPARE(pauseOf(lost.at(0)), kPauses.afterDrop);
    QCOMPARE(pauseOf(lost.at(1)), kPauses.firstBackoff);
  }

  // The server learns why the connection ends (1009, message too big), whether the message came in
  // one frame or in several; the client comes back after a back-off and hears what follows.
  void anOversizedMessageIsCutOffAndTriedAgainAfterABackoff_data() {
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("delivered");
    // This row needs only 100 KiB because its bound is cut to 64 KiB; the others use the default
    // bound, which by these rows lies between 1,000,000 bytes and 2 MiB.
    QTest::newRow("one frame above a small bound") << qint64(64 * 1024) << qsizetype(100 * 1024) << false;
    QTest::newRow("several frames above the product's bound")
        << PusherClientOptions().maxMessageSize << qsizetype(2 * 1024 * 1024) << false;
    QTest::newRow("several frames within the product's bound")
        << PusherClientOptions().maxMessageSize << qsizetype(1000 * 1000) << true;
  }

  void anOversizedMessageIsCutOffAndTriedAgainAfterABackoff() {
    QFETCH(qint64, bound);
    QFETCH(qsizetype, size);
    QFETCH(bool, delivered);
    PusherClientOptions options = optionsFor(server_->port());
    options.maxMessageSize = bound;
    auto client = subscribedClient(options);
    QVERIFY(client);
    QSignalSpy lost(client.get(), &PusherClient::connectionLost);
    QSignalSpy events(client.get(), &PusherClient::eventReceived);
    channels().trigger(kChannel, kEvent, QString(size, u'x'));
    if (delivered) {
      QTRY_COMPARE(events.count(), 1);
      QCOMPARE(events.first().at(2).toString().size(), size);
      QCOMPARE(lost.count(), 0);
      return;
    }
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(lost.first().first().toString(), QStringLiteral("message too large"));
    QCOMPARE(pauseOf(lost.first()), kPauses.firstBackoff);
    QTRY_COMPARE(channels().clientCloseCodes(), QList<int>{QWebSocketProtocol::CloseCodeTooMuchData});
    // The second request is awaited before the subscription, since the count may still be 1 from
    // the first connection.
    QTRY_COMPARE(channels().requestUrls().size(), 2);
    QTRY_COMPARE(channels().subscriberCount(kChannel), 1);
    channels().trigger(kChannel, kEvent, QStringLiteral("after"));
    QTRY_COMPARE(events.count(), 1);
    QCOMPARE(events.first().at(2).toString(), QStringLiteral("after"));
  }

  void aBurstOfEventsArrivesWholeAndInOrder() {
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    QSignalSpy lost(client.get(), &PusherClient::connectionLost);
    QSignalSpy events(client.get(), &PusherClient::eventReceived);
    constexpr int kBurst = 1000;
    for (int i = 0; i < kBurst; ++i) {
      // All events are sent before the test returns to the event loop, so they pile up; the number
      // in each shows a lost, doubled or swapped one.
      channels().trigger(kChannel, kEvent, QString::number(i));
    }
    QTRY_COMPARE(events.count(), kBurst);
    for (int i = 0; i < kBurst; ++i) {
      QCOMPARE(events.at(i).at(2).toString(), QString::number(i));
    }
    QCOMPARE(lost.count(), 0);
    QCOMPARE(channels().requestUrls().size(), 1);
  }

  void repeatedHandshakeIsIgnored() {
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    const QString socketId = client->socketId();
    QSignalSpy established(client.get(), &PusherClient::connectionEstablished);
    QSignalSpy pongs(&channels(), &FakePusherChannels::pongReceived);
    // A second handshake on the open connection. Taken at face value it would change the socket id
    // to 9.9, set a timeout of one second and subscribe again.
    channels().sendEvent(pusher::kConnectionEstablished.toString(),
                         QJsonObject{{QStringLiteral("socket_id"), QStringLiteral("9.9")},
                                     {QStringLiteral("activity_timeout"), 1}});
    // Messages arrive in order, so the pong shows that the handshake before it has been dealt
    // with.
    channels().pingClients();
    QTRY_COMPARE(pongs.count(), 1);
    QCOMPARE(established.count(), 0);
    QCOMPARE(client->socketId(), socketId);
    QCOMPARE(channels().receivedEvents().count(pusher::kSubscribe.toString()), 1);
  }

  void serversActivityTimeoutOnlyShortensTheClientsOwn_data() {
    QTest::addColumn<QJsonValue>("announced");
    QTest::addColumn<milliseconds>("expected");
    // Only a usable value below the client's own 5 s is taken, so 2 gives 2 s and 600 changes
    // nothing. Zero, less than zero, a tiny fraction or a value that is no number must leave 5 s
    // in place: taking 0.001 s would mean a check after each quiet millisecond.
    QTest::newRow("2 s") << QJsonValue(2) << milliseconds(2s);
    QTest::newRow("longer than the client's") << QJsonValue(600) << milliseconds(5s);
    QTest::newRow("0") << QJsonValue(0) << milliseconds(5s);
    QTest::newRow("negative") << QJsonValue(-3) << milliseconds(5s);
    // In milliseconds this is 10 to the power of 15, far beyond a 32-bit integer, so narrowing it
    // before the comparison would give a wrong timeout.
    QTest::newRow("huge") << QJsonValue(1e12) << milliseconds(5s);
    QTest::newRow("fraction") << QJsonValue(0.001) << milliseconds(5s);
    QTest::newRow("text") << QJsonValue(QStringLiteral("1")) << milliseconds(5s);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << milliseconds(5s);
  }
  void serversActivityTimeoutOnlyShortensTheClientsOwn() {
    QFETCH(QJsonValue, announced);
    QFETCH(milliseconds, expected);
    channels().setActivityTimeout(announced);
    PusherClientOptions options = optionsFor(server_->port());
    options.activityTimeout = 5s;
    auto client = subscribedClient(options);
    QVERIFY(client);
    QCOMPARE(client->activityTimeout(), expected);
  }

  void quietLineIsCheckedWithAPing_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered: the connection stays") << true;
    QTest::newRow("unanswered: the client connects again") << false;
  }
  void quietLineIsCheckedWithAPing() {
    QFETCH(bool, answered);
    // With one second announced, the client pings after one quiet second and then waits 200 ms for
    // the pong.
    channels().setActivityTimeout(1);
    channels().setAnswersPings(answered);
    PusherClientOptions options = optionsFor(server_->port());
    options.pongTimeout = 200ms;
    auto client = subscribedClient(options);
    QVERIFY(client);
    QSignalSpy pings(&channels(), &FakePusherChannels::pingReceived);
    QSignalSpy lost(client.get(), &PusherClient::connectionLost);

    // Two pings are awaited in both cases. Answered, they come on one connection, about a second
    // apart; unanswered, the first costs the connection and the second comes on the next one.
    QTRY_COMPARE_WITH_TIMEOUT(pings.count(), 2, 5000);
    if (answered) {
      QCOMPARE(lost.count(), 0);
      QCOMPARE(channels().requestUrls().size(), 1);
    } else {
      QVERIFY(!lost.isEmpty());
      QCOMPARE(lost.first().first().toString(), QStringLiteral("no answer to ping"));
      QVERIFY(channels().requestUrls().size() >= 2);
    }
  }

  void subscriberMayDisposeAndDestroyTheClientFromInsideAnEventWhileFramesArrive() {
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    bool destroyed = false;
    // The client is destroyed inside its own signal, so after emitting eventReceived it may not
    // touch its members unless it has made sure that it still exists.
    QObject::connect(client.get(), &PusherClient::eventReceived, [&client, &destroyed] {
      client->unsubscribe(kChannel);
      // The order counts: unsubscribe and dispose need the client, and both have to take effect at
      // the server although reset follows at once.
      client->dispose();
      client.reset();
      destroyed = true;
    });
    // The server goes on sending while the client closes.
    QTimer flood;
    flood.callOnTimeout([this] { channels().trigger(kChannel, kEvent, QString(4096, u'x')); });
    // Interval 0 fires whenever the event loop has nothing else to do. The first event sets off
    // the lambda above; the later ones meet a client that is closing.
    flood.start(0);
    QTRY_VERIFY(destroyed);
    QTRY_COMPARE(channels().connectionCount(), 0);
    flood.stop();
    QVERIFY(channels().receivedEvents().contains(pusher::kUnsubscribe.toString()));
    QCOMPARE(channels().clientCloseCodes(), QList<int>{QWebSocketProtocol::CloseCodeNormal});
  }

  void disposeClosesForGood() {
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    QSignalSpy events(client.get(), &PusherClient::eventReceived);
    QSignalSpy lost(client.get(), &PusherClient::connectionLost);
    client->dispose();
    QTRY_COMPARE(channels().connectionCount(), 0);

    channels().trigger(kChannel, kEvent, QStringLiteral("late"));
    QTest::qWait(static_cast<int>(3 * kPauses.afterRefusal.count())); // longer than any pause
    QCOMPARE(channels().requestUrls().size(), 1);
    QCOMPARE(events.count(), 0);
    // A closing that the client asked for itself is not a loss, so connectionLost stays silent.
    QCOMPARE(lost.count(), 0);
    client->connectToServer();
    QVERIFY(!client->isConnected());
  }

  void clientWithoutAnApplicationKeyNeverConnects() {
    // With a null key connectToServer makes no request and reports no loss.
    PusherClient client(optionsFor(server_->port(), QString()));
    QSignalSpy lost(&client, &PusherClient::connectionLost);
    client.subscribe(kChannel);
    client.connectToServer();
    // Longer than any pause: no connection may be tried.
    QTest::qWait(static_cast<int>(3 * kPauses.afterRefusal.count()));
    QCOMPARE(channels().requestUrls().size(), 0);
    QCOMPARE(lost.count(), 0);
  }
};

// Sockets and timers need an event loop, so these tests run with a QCoreApplication.
QTEST_GUILESS_MAIN(PusherClientTest)
#include "pusher_client_test.moc"
