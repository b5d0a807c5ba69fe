#include "support/fake_pusher_channels.h"
#include "support/loopback_pusher_server.h"
#include "support/pusher_js_process.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

// The public pusher-js client against our server side of the protocol: what it accepts, a real
// Pusher Channels client accepts.
class PusherJsInteropTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase() {
    if (!PusherJsProcess::hasNode()) {
      QSKIP("Node.js is not installed, so the pusher-js client cannot run here");
    }
    const QString missing = PusherJsProcess::missingPrerequisite();
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
  }

  void pusherJsConnectsSubscribesAndReceivesATriggeredEvent() {
    LoopbackPusherServer server;
    QVERIFY(server.listen());
    FakePusherChannels& channels = server.channels();
    const QString channel = QStringLiteral("display-panels.42");
    const QString event = QStringLiteral("display-panels.updated");

    PusherJsProcess client;
    client.start({.host = QStringLiteral("127.0.0.1"),
                  .port = server.port(),
                  .appKey = FakePusherChannels::kDefaultAppKey.toString(),
                  .channel = channel,
                  .event = event});
    QVERIFY2(client.waitForLine(QStringLiteral("subscribed ") + channel),
             qPrintable(client.lines().join(u'\n')));
    QVERIFY(client.lines().first().startsWith(u"connected "));
    const QUrlQuery query(channels.requestUrls().first());
    QCOMPARE(query.queryItemValue(QStringLiteral("protocol")), QStringLiteral("7"));
    QCOMPARE(query.queryItemValue(QStringLiteral("client")), QStringLiteral("js"));

    QSignalSpy pongs(&channels, &FakePusherChannels::pongReceived);
    channels.pingClients();
    QTRY_COMPARE(pongs.count(), 1);

    channels.trigger(channel, event, QStringLiteral("{\"data\":{\"id\":\"42\"}}"));
    QVERIFY2(client.waitForLine(QStringLiteral("event ")), qPrintable(client.lines().join(u'\n')));
    QCOMPARE(client.lines().last(),
             QStringLiteral("event display-panels.updated {\"data\":{\"id\":\"42\"}}"));
  }
};

QTEST_GUILESS_MAIN(PusherJsInteropTest)
#include "pusher_js_interop_integration_test.moc"
