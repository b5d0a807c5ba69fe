/*
 * Runs a Node.js client as a child process against a server started in the test, and reads the
 * lines the client prints to learn what it saw. The server's own records and signals give the
 * other half: the connection request and the pong. The steps depend on each other, because an
 * event is triggered after the client has reported its subscription.
 */
#include "support/fake_platform/fake_platform_server.h"
#include "support/fake_pusher_channels.h"
#include "support/pusher_js_process.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

// The public pusher-js client against the fake platform's live-update endpoint, over TLS with the
// test CA: what it accepts, a real Pusher Channels client accepts.
class PusherJsInteropTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // A skip or failure here keeps the tests from running: absent Node.js skips them, while another
  // missing prerequisite fails with its text.
  void initTestCase() {
    if (!PusherJsProcess::hasNode()) {
      QSKIP("Node.js is not installed, so the pusher-js client cannot run here");
    }
    const QString missing = PusherJsProcess::missingPrerequisite();
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
  }

  void pusherJsConnectsSubscribesAndReceivesATriggeredEvent() {
    FakePlatformServer server;
    QVERIFY(server.start());
    FakePusherChannels& channels = server.liveUpdates();
    const QString channel = QStringLiteral("display-panels.42");
    const QString event = QStringLiteral("display-panels.updated");

    PusherJsProcess client;
    client.start({.host = QStringLiteral("ws.kiosk.test"),
                  .port = server.port(),
                  .appKey = FakePusherChannels::kDefaultAppKey.toString(),
                  .channel = channel,
                  .event = event,
                  .tls = true,
                  .caFile = QStringLiteral(KIOSK_TEST_TLS_DIR "/ca.pem")});
    // Triggering before this line appears could send the event to a channel with no subscriber. On
    // a timeout the failure shows what the client printed so far.
    QVERIFY2(client.waitForLine(QStringLiteral("subscribed ") + channel),
             qPrintable(client.lines().join(u'\n')));
    QVERIFY(client.lines().first().startsWith(u"connected "));
    // The query the client itself sent shows that it speaks protocol 7 and names itself "js".
    const QUrlQuery query(channels.requestUrls().first());
    QCOMPARE(query.queryItemValue(QStringLiteral("protocol")), QStringLiteral("7"));
    QCOMPARE(query.queryItemValue(QStringLiteral("client")), QStringLiteral("js"));

    // The spy is attached before the ping so that a quick pong is counted.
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
