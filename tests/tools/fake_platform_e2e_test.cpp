#include "core/services/environment/environment_utils.h"
#include "core/webapi/json_api_client.h"
#include "support/test_services.h"
#include "support/run_task.h"
#include "support/tls/test_tls.h"

#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace std::chrono_literals;

// The fake platform server as its own program, the way the end-to-end tests of the terminal use it.
class FakePlatformE2eTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void servesItsScriptAndPrintsEveryRequest() {
    QProcess server;
    server.start(qEnvironmentVariable("FAKE_PLATFORM_BINARY"),
                 {QStringLiteral("--script"),
                  QStringLiteral(KIOSK_TEST_SOURCE_DIR "/tools/fixtures/fake_platform_script.json")});
    QVERIFY(server.waitForStarted());
    QTRY_VERIFY(server.canReadLine());
    const QString banner = QString::fromUtf8(server.readLine()).trimmed();
    QVERIFY2(banner.startsWith(QStringLiteral("listening kiosk.test:")), qPrintable(banner));

    TestTls::trustTestCa();
    const TestServices services(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=") + banner.section(u' ', 1));
    HttpClientSettings quick;
    quick.retryDelays = {1ms, 1ms, 1ms};
    JsonApiClient client(services.services(), quick);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Retrying GET")));
    const auto response =
        runTask(client.api().httpCall<QJsonObject>(QStringLiteral("/display-panels/p1"), HttpMethod::get));
    QCOMPARE(response.data,
             std::optional(QJsonObject{{"type", "display-panels"}, {"id", "p1"}, {"name", "Lobby"}}));

    QStringList requests;
    QTRY_VERIFY((requests += QString::fromUtf8(server.readAll()).split(u'\n', Qt::SkipEmptyParts)).size() >=
                2);
    const QJsonObject last = QJsonDocument::fromJson(requests.last().section(u' ', 1).toUtf8()).object();
    QCOMPARE(last.value("path").toString(), QStringLiteral("/api/v1/display-panels/p1"));
    QCOMPARE(last.value("headers").toObject().value("accept-language").toString(), QStringLiteral("en"));

    server.kill();
    server.waitForFinished();
  }
};

QTEST_GUILESS_MAIN(FakePlatformE2eTest)
#include "fake_platform_e2e_test.moc"
