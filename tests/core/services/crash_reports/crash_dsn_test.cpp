#include "core/services/crash_reports/crash_dsn.h"

#include <QTest>

namespace {
const QString kKey = QStringLiteral("0123456789abcdef0123456789ABCDEF");
}

class CrashDsnTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void aDsnNamesTheEnvelopeEndpoint_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("endpoint");
    QTest::newRow("default port") << "https://" + kKey + "@errors.example.test/42"
                                  << "https://errors.example.test/api/42/envelope/";
    QTest::newRow("own port") << "https://" + kKey + "@b.kiosk.test:8443/7/"
                              << "https://b.kiosk.test:8443/api/7/envelope/";
  }

  void aDsnNamesTheEnvelopeEndpoint() {
    QFETCH(QString, dsn);
    QFETCH(QString, endpoint);
    const auto parsed = CrashDsn::parse(dsn);
    QVERIFY(parsed);
    QCOMPARE(parsed->publicKey, kKey);
    QCOMPARE(parsed->envelopeUrl().toString(), endpoint);
  }

  void textsThatAreNoDsnAreRefused_data() {
    QTest::addColumn<QString>("dsn");
    QTest::newRow("empty") << QString();
    QTest::newRow("not an address") << QStringLiteral("crash reports please");
    QTest::newRow("plain http") << "http://" + kKey + "@errors.example.test/42";
    QTest::newRow("no key") << QStringLiteral("https://errors.example.test/42");
    QTest::newRow("short key") << QStringLiteral("https://abc123@errors.example.test/42");
    QTest::newRow("with a secret key") << "https://" + kKey + ":" + kKey + "@errors.example.test/42";
    QTest::newRow("no project") << "https://" + kKey + "@errors.example.test/";
    QTest::newRow("project not a number") << "https://" + kKey + "@errors.example.test/web";
    QTest::newRow("deeper path") << "https://" + kKey + "@errors.example.test/a/42";
    QTest::newRow("query") << "https://" + kKey + "@errors.example.test/42?x=1";
  }

  void textsThatAreNoDsnAreRefused() {
    QFETCH(QString, dsn);
    QVERIFY(!CrashDsn::parse(dsn));
  }
};

QTEST_APPLESS_MAIN(CrashDsnTest)
#include "crash_dsn_test.moc"
