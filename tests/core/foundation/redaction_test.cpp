#include "core/foundation/redaction.h"
#include "core/webapi/json_api_response.h"
#include "support/json_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

  void textsLoseAddressQueriesAndSecretValues_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("redacted");

    QTest::newRow("plain words stay") << "Why? The printer is gone."
                                      << "Why? The printer is gone.";
    QTest::newRow("absolute address")
        << "GET https://b.kiosk.test/api/v1/display-panels/p1?secret=s3cret failed"
        << "GET https://b.kiosk.test/api/v1/display-panels/p1?secret=%3Credacted%3E failed";
    QTest::newRow("address with user info") << "at https://key:s3cret@b.kiosk.test/x"
                                            << "at https://b.kiosk.test/x";
    QTest::newRow("relative address") << "path /api/ui/order?access_token=s3cret&x=1"
                                      << "path /api/ui/order?access_token=%3Credacted%3E&x=%3Credacted%3E";
    QTest::newRow("key and value") << "panel_secret=s3cret, token: s3cret"
                                   << "panel_secret=<redacted>, token: <redacted>";
    QTest::newRow("JSON text") << R"({"settingsCode":"s3cret","name":"Lobby"})"
                               << R"({"settingsCode":"<redacted>","name":"Lobby"})";
    QTest::newRow("bearer credential") << "Authorization: Bearer s3cret"
                                       << "Authorization: Bearer <redacted>";
    QTest::newRow("similar names stay") << "tokenType=basic secretary"
                                        << "tokenType=basic secretary";
  }

  void textsLoseAddressQueriesAndSecretValues() {
    QFETCH(QString, text);
    QFETCH(QString, redacted);
    QCOMPARE(redactedText(text), redacted);
    QCOMPARE(redactedText(redacted), redacted);
  }

  void jsonLosesSecretMembersAndTextsAtAnyDepth() {
    const QJsonObject json{
        {"token", "s3cret"},
        {"items",
         QJsonArray{QJsonObject{{"accessToken", "s3cret"}, {"url", "https://x.test/a?code=s3cret"}}}},
        {"count", 3},
        {"secret", QJsonValue::Null},
    };
    const QJsonObject expected{
        {"token", "<redacted>"},
        {"items", QJsonArray{QJsonObject{{"accessToken", "<redacted>"},
                                         {"url", "https://x.test/a?code=%3Credacted%3E"}}}},
        {"count", 3},
        {"secret", QJsonValue::Null},
    };
    QCOMPARE(redactedJson(json), QJsonValue(expected));
  }

  void secretsShowOnlyWhetherTheyExist() {
    QCOMPARE(redactedSecret(QStringLiteral("token-123")), QStringLiteral("<redacted>"));
    QCOMPARE(redactedSecret(QString()), QStringLiteral("none"));
  }

  void secretKeysInAnySpelling_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("secret");
    for (const char* key : {"token", "personal_access_token", "access_token", "accessToken", "Token",
                            "secret", "panel-secret", "settings_code", "settingsCode"}) {
      QTest::newRow(key) << key << true;
    }
    for (const char* key : {"pairing_code", "code", "name", "token_type", "secrets_count", "id"}) {
      QTest::newRow(key) << key << false;
    }
  }

  void secretKeysInAnySpelling() {
    QFETCH(QString, key);
    QFETCH(bool, secret);
    QCOMPARE(isSecretKey(key), secret);
  }

  // The panel answer carries the bearer token, the panel secret and the settings code.
  void aPanelAnswerPrintsNoSecret() {
    const QJsonObject panel =
        loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json"));
    const JsonApiResponse<QJsonValue> answer{200, QJsonValue(QJsonArray{panel}), std::nullopt};
    const QString text = answer.toString();
    for (const char* secret : {"1|pT9xQ2vLm8KdR4sWn7YbE3hJ6fGa5cZu", "s3cr3t-7f1e9c", "4711"}) {
      QVERIFY2(!text.contains(QLatin1String(secret)), secret);
    }
    QVERIFY(text.contains(QStringLiteral("\"personal_access_token\":\"<redacted>\"")));
    QVERIFY(text.contains(QStringLiteral("\"pairing_code\":null")));
  }

  // Last: what is remembered stays for the rest of the process.
  void aHeldSecretIsRemovedWhereverItAppears_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("redacted");
    QTest::newRow("free text") << "token 9|hEld-S3cret echoed"
                               << "token <redacted> echoed";
    QTest::newRow("address path") << "to https://evil.test/a/9%7ChEld-S3cret/b?x=1 refused"
                                  << "to https://evil.test/a/%3Credacted%3E/b?x=%3Credacted%3E refused";
    QTest::newRow("relative path") << "GET /a/9|hEld-S3cret/b"
                                   << "GET /a/<redacted>/b";
    QTest::newRow("encoded in a text") << "as 9%7ChEld-S3cret"
                                       << "as <redacted>";
    QTest::newRow("settings code") << "code 4713 entered"
                                   << "code <redacted> entered";
  }

  void aHeldSecretIsRemovedWhereverItAppears() {
    QFETCH(QString, text);
    QFETCH(QString, redacted);
    rememberHeldSecret(QStringLiteral("9|hEld-S3cret"));
    rememberHeldSecret(QStringLiteral("4713"));
    rememberHeldSecret(QString());
    QCOMPARE(redactedText(text), redacted);
    QCOMPARE(redactedText(redacted), redacted);
  }

  void aHeldSecretIsRemovedFromAnAddressPath() {
    rememberHeldSecret(QStringLiteral("9|hEld-S3cret"));
    QCOMPARE(redactedUrl(QUrl(QStringLiteral("https://evil.test/tokens/9%7ChEld-S3cret"))),
             QStringLiteral("https://evil.test/tokens/%3Credacted%3E"));
    QCOMPARE(redactedUrl(QUrl(QStringLiteral("https://b.kiosk.test/bookings/42"))),
             QStringLiteral("https://b.kiosk.test/bookings/42"));
  }
};

QTEST_APPLESS_MAIN(RedactionTest)
#include "redaction_test.moc"
