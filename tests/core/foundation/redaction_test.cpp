#include "core/foundation/redaction.h"

#include <QTest>

class RedactionTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void urlsLoseQueryValuesAndUserInfo_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("logged");

    QTest::newRow("no query") << "https://b.kiosk.test/api/v1/display-panels"
                              << "https://b.kiosk.test/api/v1/display-panels";
    QTest::newRow("filter values")
        << "https://b.kiosk.test/api/v1/bookings?filter%5Bemail%5D=a%40b.de&include=resource"
        << "https://b.kiosk.test/api/v1/bookings?filter%5Bemail%5D=%3Credacted%3E&include=%3Credacted%3E";
    QTest::newRow("access token") << "https://b.kiosk.test/api/ui/order?access_token=s3cret"
                                  << "https://b.kiosk.test/api/ui/order?access_token=%3Credacted%3E";
    QTest::newRow("user info and fragment") << "https://key:pw@crash.kiosk.test/42#frag"
                                            << "https://crash.kiosk.test/42";
  }

  void urlsLoseQueryValuesAndUserInfo() {
    QFETCH(QString, url);
    QFETCH(QString, logged);
    const QString result = redactedUrl(QUrl(url));
    QCOMPARE(result, logged);
    QVERIFY(!result.contains(QStringLiteral("s3cret")));
    QVERIFY(!result.contains(QStringLiteral("pw")));
  }

  void secretsShowOnlyWhetherTheyExist() {
    QCOMPARE(redactedSecret(QStringLiteral("token-123")), QStringLiteral("<redacted>"));
    QCOMPARE(redactedSecret(QString()), QStringLiteral("none"));
  }
};

QTEST_APPLESS_MAIN(RedactionTest)
#include "redaction_test.moc"
