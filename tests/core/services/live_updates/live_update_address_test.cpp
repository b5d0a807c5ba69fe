/*
 * Checks how an authority, a host with an optional port, and an application key become the options
 * for the live-update connection. liveUpdateConnection splits off the port, falls back to 443 and
 * turns the secure connection on; text with another URL part, or with no host, throws
 * std::invalid_argument.
 */
#include "core/services/live_updates/live_update_address.h"

#include <QTest>

#include <stdexcept>

class LiveUpdateAddressTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void authorityGivesHostAndPort_data() {
    QTest::addColumn<QString>("authority");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("no port: the secure default")
        << QStringLiteral("ws.kiosk.test") << QStringLiteral("ws.kiosk.test") << 443;
    QTest::newRow("the authority's own port")
        << QStringLiteral("ws.kiosk.test:8443") << QStringLiteral("ws.kiosk.test") << 8443;
    // Naming the default port gives the same options as leaving it out; the port must not stay in
    // the host.
    QTest::newRow("port 443 named") << QStringLiteral("ws.kiosk.test:443") << QStringLiteral("ws.kiosk.test")
                                    << 443;
  }
  void authorityGivesHostAndPort() {
    QFETCH(QString, authority);
    QFETCH(QString, host);
    QFETCH(int, port);
    const PusherClientOptions options = liveUpdateConnection(authority, QStringLiteral("key-1"));
    QCOMPARE(options.host, host);
    QCOMPARE(options.port, port);
    QCOMPARE(options.appKey, QStringLiteral("key-1"));
    QVERIFY(options.secure);
  }

  void authorityThatIsNotHostAndPortIsRefused_data() {
    QTest::addColumn<QString>("authority");
    QTest::newRow("empty") << QString();
    QTest::newRow("path") << QStringLiteral("ws.kiosk.test/evil");
    QTest::newRow("user") << QStringLiteral("me@ws.kiosk.test");
    QTest::newRow("query") << QStringLiteral("ws.kiosk.test?x=1");
    // A port that is no number is refused and does not fall back to 443.
    QTest::newRow("bad port") << QStringLiteral("ws.kiosk.test:port");
  }
  void authorityThatIsNotHostAndPortIsRefused() {
    QFETCH(QString, authority);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, liveUpdateConnection(authority, QStringLiteral("key")));
  }
};

QTEST_APPLESS_MAIN(LiveUpdateAddressTest)
#include "live_update_address_test.moc"
