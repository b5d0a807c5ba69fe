/*
 * Checks how a region and the settings of an env file become host names, URLs, a live-update
 * endpoint and a key. Text goes through EnvFile::parse into EnvironmentUtils, which takes cloud
 * authorities from the file and a custom one from the region's own value. An authority that is not
 * a host with an optional port has to end in EnvironmentError, when an address is derived or in
 * checkCloudAuthorities. isBareHostAuthority is tried on its own with the same kinds of text.
 */
#include "core/services/environment/environment_utils.h"

#include <QTest>

// Makes the type known to Qt's meta-type system, which QTest::addColumn and QFETCH rely on.
Q_DECLARE_METATYPE(DataHostRegionWrapper)

namespace {

// The lines try the parsing rules: a comment, blanks around the equals sign, double and single
// quotes, an empty line and one with no equals sign, which is passed over.
const QString kEnv = QStringLiteral("# regions\n"
                                    "WEB_AUTHORITY_EU_CLOUD=eu.example.test\n"
                                    "WEB_AUTHORITY_EU_PLUS_CLOUD = \"plus.example.test:8443\"\n"
                                    "\n"
                                    "PUSHER_APP_KEY_EU_CLOUD=key-eu\n"
                                    "PUSHER_APP_KEY_CUSTOM='key-custom'\n"
                                    "not a setting\n");

const DataHostRegionWrapper kEu{DataHostRegion::euCloud, std::nullopt};
// The host given here must not show up in a result: a cloud region takes its authority from the
// file.
const DataHostRegionWrapper kPlus{DataHostRegion::euPlusCloud, QStringLiteral("ignored.test")};
const DataHostRegionWrapper kCustom{DataHostRegion::custom, QStringLiteral("my.host.test")};
const DataHostRegionWrapper kCustomWithPort{DataHostRegion::custom, QStringLiteral("my.host.test:9000")};

} // namespace

class EnvironmentUtilsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void derivesEveryAddress_data() {
    QTest::addColumn<DataHostRegionWrapper>("region");
    QTest::addColumn<QStringList>("expected");
    // The order must match the list built in the test: authority, API, checkout, ping, live
    // updates, display. Only the three under b. carry a scheme; for example eu.example.test gives
    // ws.eu.example.test.
    QTest::newRow("cloud") << kEu
                           << QStringList{"eu.example.test",
                                          "https://b.eu.example.test/api/v1",
                                          "https://b.eu.example.test/api/ui",
                                          "https://b.eu.example.test/ping",
                                          "ws.eu.example.test",
                                          "app.eu.example.test/displays"};
    // The port stays at the end of the host part when a prefix is added, and the file's blanks and
    // quotes are gone.
    QTest::newRow("authority with a port") << kPlus
                                           << QStringList{"plus.example.test:8443",
                                                          "https://b.plus.example.test:8443/api/v1",
                                                          "https://b.plus.example.test:8443/api/ui",
                                                          "https://b.plus.example.test:8443/ping",
                                                          "ws.plus.example.test:8443",
                                                          "app.plus.example.test:8443/displays"};
    QTest::newRow("custom host") << kCustom
                                 << QStringList{"my.host.test",
                                                "https://b.my.host.test/api/v1",
                                                "https://b.my.host.test/api/ui",
                                                "https://b.my.host.test/ping",
                                                "ws.my.host.test",
                                                "app.my.host.test/displays"};
  }

  void derivesEveryAddress() {
    QFETCH(DataHostRegionWrapper, region);
    QFETCH(QStringList, expected);
    const EnvironmentUtils env(EnvFile::parse(kEnv));
    QCOMPARE((QStringList{env.webAuthorityForRegion(region), env.webApiAuthorityForRegion(region),
                          env.checkoutBaseUrlForRegion(region), env.webApiPingUrlForRegion(region),
                          env.webSocketUrlForRegion(region), env.displayUrlForRegion(region)}),
             expected);
  }

  void theLiveUpdateChannelUsesTheAuthoritysPort() {
    const EnvironmentUtils env(EnvFile::parse(kEnv));
    QCOMPARE(env.webSocketEndpointForRegion(kEu), (WebSocketEndpoint{"ws.eu.example.test", 443}));
    // my.host.test:9000 is split: the port leaves the host name and replaces the default of 443.
    QCOMPARE(env.webSocketEndpointForRegion(kCustomWithPort), (WebSocketEndpoint{"ws.my.host.test", 9000}));
    // Three labels of 63 with their dots are 192 characters, and 61 more make 253, the longest
    // name DNS allows. The prefix ws. would bring it to 256, so the limit has to be checked on the
    // configured host.
    const DataHostRegionWrapper longest{DataHostRegion::custom,
                                        (QString(63, u'a') + '.').repeated(3) + QString(61, u'b') + ":65535"};
    QCOMPARE(env.webSocketEndpointForRegion(longest).port, 65535);
  }

  void liveUpdateKeysComeFromTheRegionsValue() {
    const EnvironmentUtils env(EnvFile::parse(kEnv));
    QCOMPARE(env.pusherAppKeyForRegion(kEu), QStringLiteral("key-eu"));
    QCOMPARE(env.pusherAppKeyForRegion(kCustom), QStringLiteral("key-custom"));
  }

  // Unlike an empty authority, an empty key is returned as it is; a key absent from the file
  // throws. A null and an empty QString compare equal here.
  void anEmptyLiveUpdateKeyIsAValue() {
    const EnvironmentUtils env(EnvFile::parse(QStringLiteral("PUSHER_APP_KEY_CUSTOM=\n")));
    QCOMPARE(env.pusherAppKeyForRegion(kCustom), QString());
  }

  void whatTheInstallationLacksIsAnError_data() {
    QTest::addColumn<DataHostRegionWrapper>("region");
    QTest::newRow("custom without host") << DataHostRegionWrapper{DataHostRegion::custom, std::nullopt};
    QTest::newRow("custom with an empty host") << DataHostRegionWrapper{DataHostRegion::custom, QString()};
    QTest::newRow("custom with a path") << DataHostRegionWrapper{DataHostRegion::custom, "evil.test/x?y"};
    QTest::newRow("custom with user info") << DataHostRegionWrapper{DataHostRegion::custom, "me@evil.test"};
    QTest::newRow("custom with a scheme")
        << DataHostRegionWrapper{DataHostRegion::custom, "https://host.test"};
    QTest::newRow("custom with an empty label")
        << DataHostRegionWrapper{DataHostRegion::custom, "k..host.test"};
    QTest::newRow("custom label ending in -")
        << DataHostRegionWrapper{DataHostRegion::custom, "my-.host.test"};
    // DNS allows 63 characters in a label, so this is one too many.
    QTest::newRow("custom label of 64")
        << DataHostRegionWrapper{DataHostRegion::custom, QString(64, u'a') + ".test"};
    QTest::newRow("custom host of 254")
        << DataHostRegionWrapper{DataHostRegion::custom, (QString(62, u'a') + '.').repeated(4) + "test"};
    // A pattern closed with $ would let this through, since $ also matches before a final line
    // break.
    QTest::newRow("custom with a line break") << DataHostRegionWrapper{DataHostRegion::custom, "host.test\n"};
    QTest::newRow("custom port 0") << DataHostRegionWrapper{DataHostRegion::custom, "host.test:0"};
    QTest::newRow("custom port 65536") << DataHostRegionWrapper{DataHostRegion::custom, "host.test:65536"};
    QTest::newRow("custom with an empty port") << DataHostRegionWrapper{DataHostRegion::custom, "host.test:"};
    // The characters and lengths are all allowed, so only decoding the xn-- label can refuse it.
    QTest::newRow("custom with invalid punycode")
        << DataHostRegionWrapper{DataHostRegion::custom, "xn--1e.cn"};
  }

  void whatTheInstallationLacksIsAnError() {
    QFETCH(DataHostRegionWrapper, region);
    const EnvironmentUtils env(EnvFile::parse(kEnv));
    QVERIFY_THROWS_EXCEPTION(EnvironmentError, env.webApiAuthorityForRegion(region));
  }

  void cloudAuthoritiesAreCheckedAsHosts_data() {
    QTest::addColumn<QString>("authority");
    QTest::addColumn<bool>("usable");
    QTest::newRow("host") << "eu.example.test" << true;
    QTest::newRow("host and port") << "eu.example.test:8443" << true;
    QTest::newRow("control character and braces") << QStringLiteral("k\u0094}}") << false;
    QTest::newRow("path") << "eu.example.test/x?y" << false;
    QTest::newRow("user info") << "me@eu.example.test" << false;
    QTest::newRow("scheme") << "https://eu.example.test" << false;
    QTest::newRow("port 0") << "eu.example.test:0" << false;
    QTest::newRow("empty label") << "eu..example.test" << false;
  }

  void cloudAuthoritiesAreCheckedAsHosts() {
    QFETCH(QString, authority);
    QFETCH(bool, usable);
    // Only the EU entry varies; the sound EU Plus entry shows that one bad authority leaves the
    // other region usable.
    const EnvironmentUtils env(EnvFile::parse("WEB_AUTHORITY_EU_PLUS_CLOUD=plus.example.test\n"
                                              "WEB_AUTHORITY_EU_CLOUD=" +
                                              authority + "\n"));
    if (usable) {
      QCOMPARE(env.webAuthorityForRegion(kEu), authority);
      env.checkCloudAuthorities();
      return;
    }
    QVERIFY_THROWS_EXCEPTION(EnvironmentError, env.webApiAuthorityForRegion(kEu));
    QVERIFY_THROWS_EXCEPTION(EnvironmentError, env.webSocketEndpointForRegion(kEu));
    QCOMPARE(env.webAuthorityForRegion(kPlus), QStringLiteral("plus.example.test"));
    try {
      env.checkCloudAuthorities();
      QFAIL("a cloud authority that is no host passed the check");
    } catch (const EnvironmentError& error) {
      // The whole message is compared: it names the setting at fault but does not repeat the
      // rejected value.
      QCOMPARE(
          QString::fromStdString(error.what()),
          QStringLiteral(
              "the configuration file's WEB_AUTHORITY_EU_CLOUD is not a host name with an optional port."));
    }
  }

  void regionsTheFileLeavesEmptyPassTheCheck() {
    // Neither an empty nor an absent authority is an error for the check, but asking for that
    // region's authority throws, as the next test shows.
    EnvironmentUtils(EnvFile::parse(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=\n"))).checkCloudAuthorities();
    EnvironmentUtils(EnvFile::parse({})).checkCloudAuthorities();
  }

  void aMissingKeyIsAnError() {
    // The EU entry is there but empty, the EU Plus entry and the custom key are absent; all three
    // lookups throw.
    const EnvironmentUtils env(EnvFile::parse(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=\n")));
    QVERIFY_THROWS_EXCEPTION(EnvironmentError, env.webAuthorityForRegion(kEu));
    QVERIFY_THROWS_EXCEPTION(EnvironmentError, env.webAuthorityForRegion(kPlus));
    QVERIFY_THROWS_EXCEPTION(EnvironmentError, env.pusherAppKeyForRegion(kCustom));
  }

  void bareHostAuthorities_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bare");
    QTest::newRow("host") << "kiosk.test" << true;
    QTest::newRow("host and port") << "kiosk.test:8443" << true;
    QTest::newRow("valid punycode") << "xn--mnchen-3ya.test" << true;
    QTest::newRow("highest port") << "kiosk.test:65535" << true;
    QTest::newRow("port 0") << "kiosk.test:0" << false;
    QTest::newRow("port beyond range") << "kiosk.test:99999" << false;
    QTest::newRow("empty port") << "kiosk.test:" << false;
    // Nothing is trimmed before the check: text with a blank or a line break at its edge is
    // refused.
    QTest::newRow("final line break") << "kiosk.test\n" << false;
    QTest::newRow("leading blank") << " kiosk.test" << false;
    QTest::newRow("path") << "kiosk.test/x" << false;
    QTest::newRow("empty") << "" << false;
  }

  void bareHostAuthorities() {
    QFETCH(QString, text);
    QFETCH(bool, bare);
    QCOMPARE(isBareHostAuthority(text), bare);
  }

  void aMissingFileHasNoSettings() {
    // Loading a missing file does not throw; the lack shows only when a setting is asked for.
    const EnvFile env = EnvFile::load(QStringLiteral("/nonexistent/.env"));
    QVERIFY(!env.contains(QStringLiteral("WEB_AUTHORITY_EU_CLOUD")));
  }
};

QTEST_APPLESS_MAIN(EnvironmentUtilsTest)
#include "environment_utils_test.moc"
