#include "core/services/live_updates/pusher_client.h"

#include "support/fake_pusher_channels.h"
#include "support/loopback_pusher_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

using namespace std::chrono_literals;

namespace {
const QString kChannel = QStringLiteral("display-panels.42");
const QString kEvent = QStringLiteral("display-panels.updated");

PusherClientOptions optionsFor(quint16 port, QString appKey = FakePusherChannels::kDefaultAppKey.toString()) {
  PusherClientOptions options;
  options.host = QStringLiteral("127.0.0.1");
  options.port = port;
  options.appKey = std::move(appKey);
  options.secure = false;
  options.reconnectDelay = 300ms;
  return options;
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
    client->subscribe(kChannel);
    client->connectToServer();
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
    QTest::newRow("key cannot add a path or a query")
        << QStringLiteral("a/b?protocol=1#x") << true
        << QStringLiteral("wss://ws.kiosk.test:8443/app/a%2Fb%3Fprotocol%3D1%23x") + query;
  }
  void connectionUrlNamesTheApplicationAndTheProtocol() {
    QFETCH(QString, appKey);
    QFETCH(bool, secure);
    QFETCH(QString, expected);
    PusherClientOptions options{QStringLiteral("ws.kiosk.test"), 8443, appKey, secure};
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

    QElapsedTimer sinceDrop;
    sinceDrop.start();
    channels().dropConnections();
    QTRY_COMPARE(lost.count(), 1);
    QTRY_COMPARE(channels().subscriberCount(kChannel), 1);
    QVERIFY2(sinceDrop.elapsed() >= 250, "the client must pause before it reconnects");
    QCOMPARE(channels().requestUrls().size(), 2);

    channels().trigger(kChannel, kEvent, QStringLiteral("after"));
    QTRY_COMPARE(events.count(), 1);
    QCOMPARE(events.first().at(2).toString(), QStringLiteral("after"));
  }

  void keepsTryingWhileTheServerIsAway() {
    QWebSocketServer away(QStringLiteral("away"), QWebSocketServer::NonSecureMode);
    QVERIFY(away.listen(QHostAddress::LocalHost, 0));
    const quint16 port = away.serverPort();
    away.close();

    PusherClientOptions options = optionsFor(port);
    options.reconnectDelay = 50ms;
    PusherClient client(options);
    QSignalSpy lost(&client, &PusherClient::connectionLost);
    QSignalSpy established(&client, &PusherClient::connectionEstablished);
    client.connectToServer();
    QTRY_VERIFY(lost.count() >= 3);

    LoopbackPusherServer back;
    QObject::connect(&away, &QWebSocketServer::newConnection, &back, [&away, &back] {
      back.channels().accept(std::unique_ptr<QWebSocket>(away.nextPendingConnection()));
    });
    QVERIFY(away.listen(QHostAddress::LocalHost, port));
    QTRY_COMPARE(established.count(), 1);
  }

  void refusedApplicationIsRetried() {
    PusherClient client(optionsFor(server_->port(), QStringLiteral("unknown-key")));
    QSignalSpy lost(&client, &PusherClient::connectionLost);
    client.connectToServer();
    QTRY_VERIFY(channels().requestUrls().size() >= 2);
    QVERIFY(lost.count() >= 1);
    QVERIFY(!client.isConnected());
  }

  void quietLineIsCheckedWithAPing_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered: the connection stays") << true;
    QTest::newRow("unanswered: the client connects again") << false;
  }
  void quietLineIsCheckedWithAPing() {
    QFETCH(bool, answered);
    channels().setActivityTimeout(1);
    channels().setAnswersPings(answered);
    PusherClientOptions options = optionsFor(server_->port());
    options.pongTimeout = 200ms;
    auto client = subscribedClient(options);
    QVERIFY(client);
    QSignalSpy pings(&channels(), &FakePusherChannels::pingReceived);
    QSignalSpy lost(client.get(), &PusherClient::connectionLost);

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

  void subscriberMayDestroyTheClientFromInsideAnEvent() {
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    bool destroyed = false;
    QObject::connect(client.get(), &PusherClient::eventReceived, [&client, &destroyed] {
      client.reset();
      destroyed = true;
    });
    channels().trigger(kChannel, kEvent, QStringLiteral("{}"));
    QTRY_VERIFY(destroyed);
    QTRY_COMPARE(channels().connectionCount(), 0);
  }

  void disposeClosesForGood() {
    auto client = subscribedClient(optionsFor(server_->port()));
    QVERIFY(client);
    QSignalSpy events(client.get(), &PusherClient::eventReceived);
    QSignalSpy lost(client.get(), &PusherClient::connectionLost);
    client->dispose();
    QTRY_COMPARE(channels().connectionCount(), 0);

    channels().trigger(kChannel, kEvent, QStringLiteral("late"));
    QTest::qWait(3 * 300); // three reconnection delays
    QCOMPARE(channels().requestUrls().size(), 1);
    QCOMPARE(events.count(), 0);
    QCOMPARE(lost.count(), 0);
    client->connectToServer();
    QVERIFY(!client->isConnected());
  }
};

QTEST_GUILESS_MAIN(PusherClientTest)
#include "pusher_client_test.moc"
