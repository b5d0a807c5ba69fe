/*
 * Starts the server program as a child process and talks to it in two ways: over HTTPS with the
 * terminal's own client, and in lines on its standard input and output. Both tests read the banner
 * first, since its second word is the authority that the client's services need. One test then
 * serves a script file and reads the printed requests; the other keeps the platform in memory and
 * changes it by console commands. Each test has a process of its own.
 */
#include "core/services/environment/environment_utils.h"
#include "core/webapi/json_api_client.h"
#include "support/run_task.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace std::chrono_literals;

// The fake platform server as its own program, the way the end-to-end tests of the terminal use it.
class FakePlatformE2eTest : public QObject {
  Q_OBJECT
private:
  // The next line that answers a console command, past the printed requests.
  static QString answerOf(QProcess& server) {
    for (;;) {
      // Up to 5 seconds for each new piece of output. The empty string after that equals no
      // expected answer, so the caller's comparison fails instead of hanging.
      if (!server.canReadLine() && !server.waitForReadyRead(5000)) {
        return QString();
      }
      // Stops at the first answer and leaves later lines buffered for the next call, so two
      // commands written together can be read back one by one.
      while (server.canReadLine()) {
        const QString line = QString::fromUtf8(server.readLine()).trimmed();
        if (!line.startsWith(QStringLiteral("request "))) {
          return line;
        }
      }
    }
  }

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
    // section() from field 1 on drops the word "listening": "listening kiosk.test:8443" would give
    // "kiosk.test:8443".
    const TestServices services(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=") + banner.section(u' ', 1));
    HttpClientSettings quick;
    // Three retries a millisecond apart, so the failure that comes first does not slow the test
    // down.
    quick.retryDelays = {1ms, 1ms, 1ms};
    JsonApiClient client(services.services(), quick);
    // Set before the call that logs it. Qt Test fails a test whose expected message never comes,
    // so this also proves that the GET was retried.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Retrying GET")));
    const auto response =
        runTask(client.api().httpCall<QJsonObject>(QStringLiteral("/display-panels/p1"), HttpMethod::get));
    QCOMPARE(response.data,
             std::optional(QJsonObject{{"type", "display-panels"}, {"id", "p1"}, {"name", "Lobby"}}));

    QStringList requests;
    // Output arrives in pieces, so each poll appends what is new to the list. Two lines are the
    // least to expect: the first GET and its repeat.
    QTRY_VERIFY((requests += QString::fromUtf8(server.readAll()).split(u'\n', Qt::SkipEmptyParts)).size() >=
                2);
    // Cuts off the leading "request" and keeps the rest, spaces included, as the JSON object.
    const QJsonObject last = QJsonDocument::fromJson(requests.last().section(u' ', 1).toUtf8()).object();
    // The test asked for "/display-panels/p1"; the client put "/api/v1" in front.
    QCOMPARE(last.value("path").toString(), QStringLiteral("/api/v1/display-panels/p1"));
    QCOMPARE(last.value("headers").toObject().value("accept-language").toString(), QStringLiteral("en"));

    server.kill();
    server.waitForFinished();
  }

  void anOperatorAttachesChangesAndDeletesAPanelFromTheConsole() {
    QProcess server;
    server.start(qEnvironmentVariable("FAKE_PLATFORM_BINARY"), {QStringLiteral("--in-memory")});
    QVERIFY(server.waitForStarted());
    QTRY_VERIFY(server.canReadLine());
    const QString banner = QString::fromUtf8(server.readLine()).trimmed();
    QVERIFY2(banner.startsWith(QStringLiteral("listening kiosk.test:")), qPrintable(banner));

    TestTls::trustTestCa();
    const TestServices services(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=") + banner.section(u' ', 1));
    // Without stored data the client registers anew, and the fresh platform calls its first panel
    // "panel-1", the id used in the commands below.
    QVERIFY(!runTask(services.storage().deleteAll()).isFailure());
    JsonApiClient client(services.services(), HttpClientSettings{});
    const auto registered = runTask(client.initializeDisplay());
    QVERIFY2(registered.data, qPrintable(registered.errors().value(0).toString()));
    QCOMPARE(registered.data->id, QStringLiteral("panel-1"));
    QCOMPARE(registered.data->organization, std::nullopt);

    server.write("attach panel-1\n");
    // The answer shows that the command has been carried out, so it is awaited before the client
    // asks for the panel again.
    QCOMPARE(answerOf(server), QStringLiteral("done attach panel-1"));
    // A value runs up to the next key, so "Front desk" needs no quotes; those around "6,7" are not
    // part of the stored value, as the checks below show.
    server.write("update panel-1 name=Front desk active_days=\"6,7\"\n");
    QCOMPARE(answerOf(server), QStringLiteral("done update panel-1 name=Front desk active_days=\"6,7\""));
    const auto changed = runTask(client.initializeDisplay());
    QVERIFY(changed.data && changed.data->organization);
    QCOMPARE(changed.data->name, QStringLiteral("Front desk"));
    QCOMPARE(changed.data->activeDays, std::optional<QString>(QStringLiteral("6,7")));

    server.write("delete panel-9\n");
    // A refused command is answered with the reason and the command itself, and the console goes
    // on taking commands.
    QCOMPARE(answerOf(server), QStringLiteral("error no such panel: delete panel-9"));
    // Two commands in one write are answered in order; the second finds no panel left.
    server.write("delete panel-1\npanel\n");
    QCOMPARE(answerOf(server), QStringLiteral("done delete panel-1"));
    QCOMPARE(answerOf(server), QStringLiteral("done panel none"));

    server.kill();
    server.waitForFinished();
  }
};

QTEST_GUILESS_MAIN(FakePlatformE2eTest)
#include "fake_platform_e2e_test.moc"
