/*
 * Drives the JSON:API client against a fake HTTPS server on this machine and checks both what
 * reached the server and what the caller got back. A typical test registers an answer for a verb
 * and a path, sends a call through a client, runs the task to its end, then compares the response
 * with the requests the server recorded. The server, the services and the stored user data are
 * shared by the tests, so requests and stored values are cleared before each one. Retries that a
 * test expects must be announced before the call that causes them.
 */
#include "core/services/environment/environment_utils.h"
#include "core/webapi/json_api_client.h"
#include "support/captured_log.h"
#include "support/fake_platform/fake_platform_server.h"
#include "support/json_fixture.h"
#include "support/quick_http_settings.h"
#include "support/run_task.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

// Lets a method be the type of a test data column, which the tables below need for addColumn and
// QFETCH.
Q_DECLARE_METATYPE(HttpMethod)

namespace {

// The path as the server sees it. Tests that pass "/display-panels/p1" to the client expect it to
// put "/api/v1" in front, while tests that pass a base URL append this whole path themselves.
const QString kPanelPath = QStringLiteral("/api/v1/display-panels/p1");

// Waits short enough that a test of time-outs and retries takes milliseconds.
HttpClientSettings quickSettings() {
  HttpClientSettings settings = quickRetrySettings();
  // Both bounds apply to a single attempt: a GET that is never answered waits 4 x 300 ms, so at
  // least 1.2 s, before it fails. The parallel test also relies on the connect bound being three
  // times its 100 ms answer delay.
  settings.connectTimeout = 300ms;
  settings.receiveTimeout = 300ms;
  return settings;
}

// The entry has a title and nothing else, so the error model that comes back is expected to have
// no detail.
QJsonObject errorEntry(const QString& title) {
  return {{QStringLiteral("title"), title}};
}

// Announces the log lines of the coming retries, and makes them compulsory: Qt Test fails a test
// whose ignored message never appears. It must therefore run before the call, with the exact
// number of retries. Attempts are numbered from the first try, so three retries mean the lines for
// attempts 2, 3 and 4, and zero retries announce nothing.
void expectRetries(const QByteArray& method, int retries) {
  for (int attempt = 2; attempt <= retries + 1; ++attempt) {
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Retrying %1 .*\\(attempt %2 of 4\\)")
                                                           .arg(QString::fromLatin1(method))
                                                           .arg(attempt)));
  }
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. A failed QVERIFY or QCOMPARE returns from the slot at once, so anything
// global a test changes has to be put back before its checks.
class JsonApiClientIntegrationTest : public QObject {
  Q_OBJECT
private:
  FakePlatformServer server_;
  TestServices services_;
  // Built from services_, so it must stay declared after it: members are initialised in the order
  // of their declaration.
  UserDataService storage_ = services_.storage();

  // Makes one call with a client of its own. The client is a local that outlives runTask, which
  // matters because a call ends as cancelled when its client is destroyed. Tests that need one
  // client for several calls, or need to act while a call is pending, build the client themselves.
  JsonApiResponse<QJsonValue> call(const QString& path, HttpMethod method, HttpCallOptions options = {}) {
    JsonApiClient client(services_.services(), quickSettings());
    return runTask(client.api().httpCall(path, method, std::move(options)));
  }

  // The host is a parameter because the client decides by host whether to send the token; the port
  // is the fake server's for either host name.
  QString apiUrl(const QString& host) const {
    return QStringLiteral("https://%1:%2").arg(host).arg(server_.port());
  }

  // A port nothing listens on.
  static quint16 closedPort() {
    // Listening on port 0 makes the system pick a free port. The probe closes when it goes out of
    // scope, so a connection to the returned number is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
  }

private Q_SLOTS:
  void initTestCase() {
    TestTls::trustTestCa();
    // The server has to be running before the environment is written, because its authority
    // contains the port.
    QVERIFY(server_.start());
    services_.setEnvironment(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=%1\n").arg(server_.authority()));
  }

  void init() {
    // Runs before every test and every data row, so the counts of requests start from zero.
    server_.clearRequests();
    // Removes the token and the language that an earlier test stored. Tests that expect no
    // Authorization header, or the language "en", depend on it.
    QVERIFY(!runTask(storage_.deleteAll()).isFailure());
  }

  void aJsonApiAnswerComesBackFlattened() {
    server_.setAnswer("GET", kPanelPath,
                      FakeAnswer::json(loadJsonFixture("core/webapi/fixtures/panel_document.json")));
    const auto response = call(QStringLiteral("/display-panels/p1"), HttpMethod::get,
                               {.include = QStringList{"organization", "organization.location"}});
    QCOMPARE(response.status, 200);
    QVERIFY(!response.isFailure());
    // Flattened means that the attributes sit directly on the resource and that a relationship
    // holds the included resource itself, so the organization's name is read without looking into
    // "included".
    const QJsonObject panel = response.data->toObject();
    QCOMPARE(panel.value("name").toString(), QStringLiteral("Lobby"));
    QCOMPARE(panel.value("organization").toObject().value("name").toString(), QStringLiteral("Acme"));

    const RecordedRequest request = server_.requests().constLast();
    // The two includes travel as one parameter joined by a comma, not as a repeated parameter.
    QCOMPARE(request.queryValues("include"), QStringList{"organization,organization.location"});
    QCOMPARE(request.header("Accept"), QByteArray("application/vnd.api+json"));
    // With nothing stored, the language falls back to English and no token is sent.
    QCOMPARE(request.header("Accept-Language"), QByteArray("en"));
    QVERIFY(!request.hasHeader("Authorization"));
  }

  void theWholeAnswerKeepsTheTopLevelMeta() {
    server_.setAnswer("GET", kPanelPath,
                      FakeAnswer::json(loadJsonFixture("core/webapi/fixtures/panel_document.json")));
    // Without extraction the caller gets the document around the data, so "meta" can be read, but
    // "included" is still removed.
    const auto response = call(QStringLiteral("/display-panels/p1"), HttpMethod::get, {.extractData = false});
    QCOMPARE(response.data->toObject().value("meta"), QJsonValue(QJsonObject{{"version", 3}}));
    QVERIFY(!response.data->toObject().contains("included"));
  }

  void theTokenGoesOnlyWhereItBelongs_data() {
    QTest::addColumn<HttpMethod>("method");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("withoutToken");
    QTest::addColumn<bool>("carriesToken");
    QTest::newRow("GET to the API host") << HttpMethod::get << "b.kiosk.test" << false << true;
    QTest::newRow("POST to the API host") << HttpMethod::post << "b.kiosk.test" << false << true;
    QTest::newRow("DELETE to the API host") << HttpMethod::delete_ << "b.kiosk.test" << false << true;
    // A PATCH goes without the token even to the API host, unlike the three methods above.
    QTest::newRow("PATCH never") << HttpMethod::patch << "b.kiosk.test" << false << false;
    QTest::newRow("without token") << HttpMethod::get << "b.kiosk.test" << true << false;
    // The token is withheld by host here: the method and the options are the same as in the first
    // row.
    QTest::newRow("another host the server names") << HttpMethod::get << "app.kiosk.test" << false << false;
  }

  void theTokenGoesOnlyWhereItBelongs() {
    QFETCH(HttpMethod, method);
    QFETCH(QString, host);
    QFETCH(bool, withoutToken);
    QFETCH(bool, carriesToken);
    QVERIFY(!runTask(storage_.setToken(QStringLiteral("secret-token"))).isFailure());
    // The PATCH row is recognised by its tag, so the text here must match the one in the table.
    // Otherwise the verb would fall through to GET and the answer would be registered for the
    // wrong method.
    const QByteArray verb = method == HttpMethod::delete_                          ? "DELETE"
                            : QTest::currentDataTag() == QByteArray("PATCH never") ? "PATCH"
                            : method == HttpMethod::post                           ? "POST"
                                                                                   : "GET";
    server_.setAnswer(verb, kPanelPath,
                      FakeAnswer::json({{"data", QJsonObject{{"type", "x"}, {"id", "1"}}}}));

    // With an empty path the base URL is the whole address, which lets the row choose the host.
    const auto response =
        call(QString(), method,
             {.baseUrl = apiUrl(host) + kPanelPath, .body = QJsonObject{}, .withoutToken = withoutToken});
    // Checked first, so that constLast() below is the request of a call that did reach the server.
    QVERIFY2(!response.isFailure(), qPrintable(response.toString()));
    const RecordedRequest request = server_.requests().constLast();
    QCOMPARE(request.hasHeader("Authorization"), carriesToken);
    if (carriesToken) {
      QCOMPARE(request.header("Authorization"), QByteArray("Bearer secret-token"));
    }
  }

  void theStoredLanguageIsAsked() {
    QVERIFY(!runTask(storage_.setValue(UserDataKeys::language, QStringLiteral("de"))).isFailure());
    server_.setAnswer("GET", kPanelPath, FakeAnswer::json({{"data", QJsonArray{}}}));
    call(QStringLiteral("/display-panels/p1"), HttpMethod::get);
    QCOMPARE(server_.requests().constLast().header("Accept-Language"), QByteArray("de"));
  }

  // A client lives as long as its holder: what another copy of the storage changed goes with the
  // client's next request.
  void aStoredChangeGoesWithTheNextRequestOfTheSameClient() {
    server_.setAnswer("GET", kPanelPath, FakeAnswer::json({{"data", QJsonArray{}}}));
    // One client serves both rounds. Created inside the loop, it would read the storage afresh and
    // the test would prove nothing about a change made during its life.
    JsonApiClient client(services_.services(), quickSettings());
    const QList<std::pair<QString, QString>> rounds{{"t-1", "de"}, {"t-2", "fr"}};
    for (const auto& [token, language] : rounds) {
      // Writes go through a separate storage object, so the client can't learn of them through the
      // one it holds.
      const UserDataService other = services_.storage();
      QVERIFY(!runTask(other.setToken(token)).isFailure());
      QVERIFY(!runTask(other.setValue(UserDataKeys::language, language)).isFailure());
      HttpCallOptions options{.baseUrl = apiUrl(QStringLiteral("b.kiosk.test")) + kPanelPath};
      const auto response = runTask(client.api().httpCall(QString(), HttpMethod::get, std::move(options)));
      QVERIFY2(!response.isFailure(), qPrintable(response.toString()));
      const RecordedRequest request = server_.requests().constLast();
      QCOMPARE(request.header("Authorization"), "Bearer " + token.toLatin1());
      QCOMPARE(request.header("Accept-Language"), language.toLatin1());
    }
  }

  void queryValuesArriveIntact() {
    server_.setAnswer("GET", kPanelPath, FakeAnswer::json({{"data", QJsonArray{}}}));
    call(QStringLiteral("/display-panels/p1"), HttpMethod::get,
         {.filters = {{"filter[email]", "a+b&c@x.test"}},
          .queryParameters = {{"ids", QJsonArray{"1", "2"}}, {"secret", "s/+="}}});
    const RecordedRequest request = server_.requests().constLast();
    // The raw text is checked as well as the decoded value, because an unescaped "+" may be read
    // as a space and an unescaped "&" would split the value in two.
    QVERIFY2(request.rawQuery.contains("filter%5Bemail%5D=a%2Bb%26c%40x.test"), request.rawQuery);
    QCOMPARE(request.queryValues("filter[email]"), QStringList{"a+b&c@x.test"});
    // An array becomes a repeated parameter with brackets added to its name: "ids" with 1 and 2
    // arrives as two values of "ids[]".
    QCOMPARE(request.queryValues("ids[]"), (QStringList{"1", "2"}));
    QCOMPARE(request.queryValues("secret"), QStringList{"s/+="});
  }

  void aRefusedConnectionIsTriedFourTimesThenNoInternet() {
    // Three retries after the first try make the four attempts.
    expectRetries("GET", 3);
    const auto response =
        call(QString(), HttpMethod::get,
             {.baseUrl = QStringLiteral("https://b.kiosk.test:%1/api/v1/x").arg(closedPort())});
    // No server answered, so the 400 is the client's own status. The four failed attempts leave
    // one error, not four.
    QCOMPARE(response.status, 400);
    QCOMPARE(response.errors->size(), 1);
    QCOMPARE(response.errors->first().type, std::optional(ErrorType::noInternet));
  }

  // A POST may be repeated here because the connection was refused, so the server can't have acted
  // on it. The tests of a POST that may have arrived are the counterpart.
  void aPostThatNeverLeftIsRetried() {
    expectRetries("POST", 3);
    const auto response =
        call(QString(), HttpMethod::post,
             {.baseUrl = QStringLiteral("https://b.kiosk.test:%1/api/v1/x").arg(closedPort()),
              .body = QJsonObject{}});
    QCOMPARE(response.errors->first().type, std::optional(ErrorType::noInternet));
  }

  void retriesFollowTheStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<std::optional<ErrorType>>("type");
    // The last column is the error type expected for the status: a 503 or a 404 has none, while a
    // 500 and a 403 are given one.
    QTest::newRow("503 retried") << 503 << 4 << std::optional<ErrorType>();
    QTest::newRow("500 retried, a general error") << 500 << 4 << std::optional(ErrorType::generalError);
    QTest::newRow("404 not retried") << 404 << 1 << std::optional<ErrorType>();
    QTest::newRow("422 not retried") << 422 << 1 << std::optional<ErrorType>();
    QTest::newRow("403 re-authenticate") << 403 << 1 << std::optional(ErrorType::reauthenticateRequiredError);
  }

  void retriesFollowTheStatus() {
    QFETCH(int, status);
    QFETCH(int, attempts);
    QFETCH(std::optional<ErrorType>, type);
    server_.setAnswer("GET", kPanelPath, FakeAnswer::errors(status, {errorEntry("Failed")}));
    // The table counts attempts, not retries: 4 attempts announce 3 log lines, and 1 attempt
    // announces none.
    expectRetries("GET", attempts - 1);
    const auto response = call(QStringLiteral("/display-panels/p1"), HttpMethod::get);
    QCOMPARE(server_.requestsTo("GET", kPanelPath).size(), attempts);
    QCOMPARE(response.status, status);
    // The whole list is compared, so the entries of repeated answers must not pile up: four 503
    // answers still give a single "Failed".
    QCOMPARE(response.errors,
             std::optional(QList<ErrorModel>{ErrorModel{"Failed", std::nullopt, type, std::nullopt}}));
  }

  void aRetryCanSucceed() {
    // A queued answer is used up by one request, after which the standing answer below applies.
    // The first try gets the 503 and the second the 200, hence one expected retry.
    server_.enqueue("GET", kPanelPath, FakeAnswer::errors(503, {errorEntry("Busy")}));
    server_.setAnswer("GET", kPanelPath, FakeAnswer::json({{"data", QJsonArray{}}}));
    expectRetries("GET", 1);
    const auto response = call(QStringLiteral("/display-panels/p1"), HttpMethod::get);
    QCOMPARE(response, (JsonApiResponse<QJsonValue>{200, QJsonArray{}, std::nullopt}));
  }

  void aServerThatNeverAnswersIsAReceiveTimeout() {
    server_.setAnswer("GET", kPanelPath, FakeAnswer::hang());
    expectRetries("GET", 3);
    const auto response = call(QStringLiteral("/display-panels/p1"), HttpMethod::get);
    // A GET is repeated even though the earlier requests did arrive, because reading again changes
    // nothing on the server.
    QCOMPARE(server_.requestsTo("GET", kPanelPath).size(), 4);
    QCOMPARE(response.status, 400);
    QCOMPARE(response.errors->first().type, std::optional(ErrorType::receiveTimeout));
  }

  // The server may have acted on these requests before the connection failed, so a repeat could
  // carry out the action twice. The error type still tells a silent server from a dropped
  // connection.
  void aPostThatMayHaveArrivedIsNotRetried_data() {
    QTest::addColumn<HttpMethod>("method");
    QTest::addColumn<FakeAnswer>("answer");
    QTest::addColumn<ErrorType>("type");
    QTest::newRow("POST, receive time-out")
        << HttpMethod::post << FakeAnswer::hang() << ErrorType::receiveTimeout;
    QTest::newRow("POST, dropped connection")
        << HttpMethod::post << FakeAnswer::drop() << ErrorType::noInternet;
    QTest::newRow("PATCH, dropped connection")
        << HttpMethod::patch << FakeAnswer::drop() << ErrorType::noInternet;
  }

  void aPostThatMayHaveArrivedIsNotRetried() {
    QFETCH(HttpMethod, method);
    QFETCH(FakeAnswer, answer);
    QFETCH(ErrorType, type);
    const QByteArray verb = method == HttpMethod::post ? "POST" : "PATCH";
    server_.setAnswer(verb, QStringLiteral("/api/v1/scans"), answer);
    // A connection kept alive from an earlier request is where the HTTP stack would re-send by itself.
    server_.setAnswer("GET", kPanelPath, FakeAnswer::json({{"data", QJsonArray{}}}));
    // The same client makes both calls, so that the second can find the connection of the first
    // still open.
    JsonApiClient client(services_.services(), quickSettings());
    runTask(client.api().httpCall(QStringLiteral("/display-panels/p1"), HttpMethod::get));

    const auto response = runTask(
        client.api().httpCall(QStringLiteral("/scans"), method, {.body = QJsonObject{{"code", "!TIX"}}}));
    // Counted at the server, because a repeat made inside the HTTP stack would show neither in the
    // response nor in the client's retry log. No retry line is announced either.
    QCOMPARE(server_.requestsTo(verb, QStringLiteral("/api/v1/scans")).size(), 1);
    QCOMPARE(server_.requestsTo(verb, QStringLiteral("/api/v1/scans")).first().json().object(),
             (QJsonObject{{"code", "!TIX"}}));
    QCOMPARE(response.errors->first().type, std::optional(type));
  }

  void aDroppedConnectionIsNoInternet() {
    server_.setAnswer("GET", kPanelPath, FakeAnswer::drop());
    // The same fault that stops a POST after one attempt is retried for a GET.
    expectRetries("GET", 3);
    const auto response = call(QStringLiteral("/display-panels/p1"), HttpMethod::get);
    QCOMPARE(response.status, 400);
    QCOMPARE(response.errors->first().type, std::optional(ErrorType::noInternet));
  }

  void aConnectTimeOutIsRetriedEvenForAPost() {
    // Accepts the connection and never speaks TLS.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    // The TLS handshake counts as connecting, so the request itself was never sent and even a POST
    // can be repeated.
    expectRetries("POST", 3);
    const auto response =
        call(QString(), HttpMethod::post,
             {.baseUrl = QStringLiteral("https://b.kiosk.test:%1/api/v1/x").arg(silent.serverPort()),
              .body = QJsonObject{}});
    QCOMPARE(response.status, 400);
    // A connection time-out, not a receive time-out: the bound that ran out is the one on
    // connecting.
    QCOMPARE(response.errors->first().type, std::optional(ErrorType::connectionTimeout));
  }

  void errorListsBecomeOneErrorPerEntry() {
    server_.setAnswer("GET", kPanelPath,
                      FakeAnswer::json(loadJsonFixture("core/webapi/fixtures/error_list.json"), 401));
    const auto response = call(QStringLiteral("/display-panels/p1"), HttpMethod::get);
    QCOMPARE(response.status, 401);
    // The type follows from the 401 status, so both entries get it whatever their text says.
    const auto reauthenticate = std::optional(ErrorType::reauthenticateRequiredError);
    QCOMPARE(response.errors,
             std::optional(QList<ErrorModel>{
                 ErrorModel{"Unauthenticated.", QStringLiteral("The token expired."), reauthenticate,
                            std::nullopt},
                 ErrorModel{"Only a detail here.", std::nullopt, reauthenticate, std::nullopt}}));
  }

  void aBodyThatSaysNothingUsableGivesTheClientsWords_data() {
    QTest::addColumn<FakeAnswer>("answer");
    // Even a readable "message" is not taken over: the title below is built from the status alone.
    QTest::newRow("only a message") << FakeAnswer::json({{"message", "Validation failed"}}, 422);
    // The rows use 422 because it is not retried, so no log lines have to be announced.
    QTest::newRow("an HTML page") << FakeAnswer::raw(422, "<html>oops</html>", "text/html");
    QTest::newRow("malformed JSON") << FakeAnswer::raw(422, "{\"errors\": [", "application/json");
  }

  void aBodyThatSaysNothingUsableGivesTheClientsWords() {
    QFETCH(FakeAnswer, answer);
    server_.setAnswer("GET", kPanelPath, answer);
    const auto response = call(QStringLiteral("/display-panels/p1"), HttpMethod::get);
    QCOMPARE(response.status, 422);
    QCOMPARE(response.errors->size(), 1);
    QCOMPARE(response.errors->first().title, QStringLiteral("The server answered with status 422."));
    QCOMPARE(response.errors->first().detail, std::nullopt);
  }

  void anUnusableSuccessIsAGeneralError_data() {
    QTest::addColumn<FakeAnswer>("answer");
    QTest::newRow("no data member") << FakeAnswer::json({{"meta", QJsonObject{}}});
    // A null "data" is treated like a missing one, while an empty array elsewhere in these tests
    // is a valid success.
    QTest::newRow("null data") << FakeAnswer::json({{"data", QJsonValue::Null}});
    QTest::newRow("malformed JSON") << FakeAnswer::raw(200, "{\"data\": ", "application/vnd.api+json");
    QTest::newRow("not an object") << FakeAnswer::raw(200, "[1, 2]", "application/json");
    QTest::newRow("resource without id") << FakeAnswer::json({{"data", QJsonObject{{"type", "x"}}}});
  }

  void anUnusableSuccessIsAGeneralError() {
    QFETCH(FakeAnswer, answer);
    server_.setAnswer("GET", kPanelPath, answer);
    const auto response = call(QStringLiteral("/display-panels/p1"), HttpMethod::get);
    // The server answered 200, yet the response carries 500: the client replaces the status when
    // it can't use the body.
    QCOMPARE(response,
             (JsonApiResponse<QJsonValue>{500, std::nullopt,
                                          QList<ErrorModel>{ErrorModel::local(ErrorType::generalError)}}));
    // This 500 is the client's own and is not retried, unlike a 500 that the server sends.
    QCOMPARE(server_.requestsTo("GET", kPanelPath).size(), 1);
  }

  void dataOfAnotherShapeIsAGeneralError() {
    server_.setAnswer("GET", kPanelPath, FakeAnswer::json({{"data", QJsonArray{}}}));
    JsonApiClient client(services_.services(), quickSettings());
    // The type argument asks for an object. The same empty array is accepted where a plain
    // QJsonValue is requested.
    const auto response =
        runTask(client.api().httpCall<QJsonObject>(QStringLiteral("/display-panels/p1"), HttpMethod::get));
    QCOMPARE(response.status, 500);
    QCOMPARE(response.errors->first().type, std::optional(ErrorType::generalError));
  }

  void anAddressThatIsNotHttpsIsRefused() {
    const auto response =
        call(QString(), HttpMethod::get,
             {.baseUrl = QStringLiteral("http://b.kiosk.test:%1/api/v1/x").arg(server_.port())});
    QCOMPARE(response.errors->first().type, std::optional(ErrorType::generalError));
    // The refusal comes before anything is sent, and without a retry, since no log line is
    // announced.
    QVERIFY(server_.requests().isEmpty());
  }

  void anUntrustedServerIsNeverASuccess() {
    FakePlatformServer stranger(TestTls::strangerConfiguration());
    QVERIFY(stranger.start());
    stranger.setAnswer("GET", QStringLiteral("/x"), FakeAnswer::json({{"data", QJsonArray{}}}));
    // A failed handshake is retried like other connection failures, so all four attempts have to
    // be refused.
    expectRetries("GET", 3);
    // Another host: the connections that the trusted server verified are not this one's.
    const auto response = call(QString(), HttpMethod::get,
                               {.baseUrl = QStringLiteral("https://b.kiosk.test:%1/x").arg(stranger.port())});
    QVERIFY(response.isFailure());
    QCOMPARE(response.status, 400);
    QVERIFY(response.data == std::nullopt);
    // No request may get through, because its headers and body would already be in the stranger's
    // hands.
    QVERIFY(stranger.requests().isEmpty());
  }

  void aCancelledCallIsNotRetried() {
    server_.setAnswer("GET", kPanelPath, FakeAnswer::hang());
    JsonApiClient client(services_.services(), quickSettings());
    auto pending = client.api().httpCall(QStringLiteral("/display-panels/p1"), HttpMethod::get);
    // Waits until the request has arrived, so that the cancel meets a call in progress and not one
    // still connecting.
    QTRY_COMPARE(server_.requestsTo("GET", kPanelPath).size(), 1);
    client.api().cancelAll();
    const auto response = runTask(std::move(pending));
    QCOMPARE(response.status, 400);
    // A cancelled GET would otherwise qualify for a retry, as the receive time-out does; the count
    // shows that it stays at one.
    QCOMPARE(server_.requestsTo("GET", kPanelPath).size(), 1);
  }

  // Covers the two places where a call can be waiting, the exchange itself and the pause between
  // attempts, and the two ways to end it.
  void aCallEndsWhenItsClientGoes_data() {
    QTest::addColumn<FakeAnswer>("answer");
    QTest::addColumn<bool>("destroyed");
    const FakeAnswer busy = FakeAnswer::errors(503, {errorEntry("Busy")});
    QTest::newRow("destroyed during the exchange") << FakeAnswer::hang() << true;
    QTest::newRow("destroyed in the pause before a retry") << busy << true;
    QTest::newRow("cancelled in the pause before a retry") << busy << false;
  }

  void aCallEndsWhenItsClientGoes() {
    QFETCH(FakeAnswer, answer);
    QFETCH(bool, destroyed);
    const QString path = QStringLiteral("/api/v1/bookings/42");
    server_.setAnswer("GET", path, answer);
    HttpClientSettings settings = quickSettings();
    // Neither the silence nor the pause would end within the test.
    settings.receiveTimeout = 1h;
    settings.retryDelays = {1h, 1h, 1h};
    auto client = std::make_unique<JsonApiClient>(services_.services(), settings);
    // Only the 503 rows log a retry, on entering the pause. The hanging row never gets that far,
    // and announcing a line for it would fail the test.
    if (answer.fault == FakeAnswer::Fault::none) {
      QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Retrying GET")));
    }
    auto pending = client->fetchBookingById(QStringLiteral("42"));
    QTRY_COMPARE(server_.requestsTo("GET", path).size(), 1);
    QTest::qWait(100); // the answer comes back, so a busy call is in its pause before the retry
    if (destroyed) {
      client.reset();
    } else {
      client->api().cancelAll();
    }
    // The task is finished after its client may be gone: it must still return a result instead of
    // staying suspended for ever.
    const Result<BookingOrder> result = runTask(std::move(pending));
    QVERIFY(result.isFailure());
    QCOMPARE(result.errors().first().title, QStringLiteral("The request was cancelled."));
    // Still one request, so the pending retry was dropped and not merely brought forward.
    QCOMPARE(server_.requestsTo("GET", path).size(), 1);
  }

  void parallelCallsWaitForAConnectionWithoutTimingOut_data() {
    QTest::addColumn<int>("clients");
    QTest::newRow("one client") << 1;
    QTest::newRow("two clients on the shared connections") << 2;
  }

  // Starts 100 calls at once and checks that the time spent queueing for a connection does not
  // count against the connect bound.
  void parallelCallsWaitForAConnectionWithoutTimingOut() {
    QFETCH(int, clients);
    std::optional<CapturedLog> log(std::in_place);
    // Each answer takes a third of the connect bound, so a request that counted its wait for one of
    // the few connections as connecting would time out from the 19th on.
    server_.setAnswer("GET", QStringLiteral("/api/v1/parallel/*"),
                      FakeAnswer::json({{"ok", true}}).after(100ms));
    HttpClientSettings settings = quickSettings();
    // Leaves room for the queue. The 19th call in the note above implies six at a time, so 100
    // calls need 17 rounds of 100 ms, about 1.7 s, well below 10 s.
    settings.receiveTimeout = 10s;
    std::vector<std::unique_ptr<JsonApiClient>> owners;
    for (int i = 0; i < clients; ++i) {
      owners.push_back(std::make_unique<JsonApiClient>(services_.services(), settings));
    }
    constexpr int kCalls = 100;
    std::vector<QCoro::Task<JsonApiResponse<QJsonValue>>> calls;
    for (int i = 0; i < kCalls; ++i) {
      // The remainder shares the calls out in turn: with two clients, even numbers go to the first
      // and odd ones to the second. The body has no "data" member, so extraction and JSON:API
      // handling are switched off.
      calls.push_back(owners.at(i % clients)
                          ->api()
                          .httpCall(QStringLiteral("/parallel/%1").arg(i), HttpMethod::get,
                                    {.extractData = false, .isJsonApi = false}));
    }
    int succeeded = 0;
    // The loop only collects results. The calls were started above and run side by side while any
    // one of them is awaited.
    for (auto& call : calls) {
      succeeded += runTask(std::move(call), 60s).isFailure() ? 0 : 1;
    }
    // Copies the retry lines out before the captured log is destroyed. No retry is announced in
    // this test, so the list must be empty.
    const QStringList retries = log->messages().filter(QRegularExpression(QStringLiteral("^Retrying")));
    log.reset();

    QCOMPARE(succeeded, kCalls);
    QCOMPARE(retries, QStringList());
    QCOMPARE(server_.requests().size(), kCalls);
    for (int i = 0; i < kCalls; ++i) {
      // Checks path by path, since a total of 100 could also hide one call sent twice and another
      // never sent.
      QCOMPARE(server_.requestsTo("GET", QStringLiteral("/api/v1/parallel/%1").arg(i)).size(), 1);
    }
  }

  void aNewClientsFirstRequestGoesOutOnAWarmConnection() {
    server_.setAnswer("GET", kPanelPath, FakeAnswer::json({{"ok", true}}));
    const HttpCallOptions plain{.extractData = false, .isJsonApi = false};
    QVERIFY(!call(QStringLiteral("/display-panels/p1"), HttpMethod::get, plain).isFailure());
    QVERIFY(!call(QStringLiteral("/display-panels/p1"), HttpMethod::get, plain).isFailure());
    const QList<RecordedRequest> requests = server_.requestsTo("GET", kPanelPath);
    QCOMPARE(requests.size(), 2);
    // The same client port means the same TCP connection. Each call() makes its own client, so the
    // connection has to outlive the client that opened it.
    QCOMPARE(requests.at(1).clientPort, requests.at(0).clientPort);
  }

  void anotherTrustNeverSharesAVerifiedConnection() {
    server_.setAnswer("GET", kPanelPath, FakeAnswer::json({{"ok", true}}));
    const HttpCallOptions plain{.extractData = false, .isJsonApi = false};
    // Leaves an open connection behind that was verified under the usual trust; the next call must
    // not be allowed to use it.
    QVERIFY(!call(QStringLiteral("/display-panels/p1"), HttpMethod::get, plain).isFailure());
    const QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    // A trust that knows only a stranger's certificate, not the one that signed the server's.
    QSslConfiguration strict = trusting;
    strict.setCaCertificates({TestTls::strangerConfiguration().localCertificate()});
    QSslConfiguration::setDefaultConfiguration(strict);
    expectRetries("GET", 3);
    const auto refused = call(QStringLiteral("/display-panels/p1"), HttpMethod::get, plain);
    // Put back before the checks, because a failing one would return and leave the strict trust in
    // force for the tests that follow.
    QSslConfiguration::setDefaultConfiguration(trusting);
    QVERIFY(refused.isFailure());
    // Still only the first request: none of the refused attempts was slipped through the open
    // connection.
    QCOMPARE(server_.requestsTo("GET", kPanelPath).size(), 1);
    QVERIFY(!call(QStringLiteral("/display-panels/p1"), HttpMethod::get, plain).isFailure());
  }

  void aClientDestroyedMidCallEndsOnlyItsOwnCalls() {
    const QString hanging = QStringLiteral("/api/v1/bookings/hanging");
    const QString slow = QStringLiteral("/api/v1/bookings/slow");
    server_.setAnswer("GET", hanging, FakeAnswer::hang());
    server_.setAnswer("GET", slow, FakeAnswer::json({{"ok", true}}).after(300ms));
    HttpClientSettings settings = quickSettings();
    // The slow answer takes 300 ms, as long as the usual receive bound, so that bound would decide
    // the race. One hour takes it out of play.
    settings.receiveTimeout = 1h;
    auto going = std::make_unique<JsonApiClient>(services_.services(), settings);
    JsonApiClient staying(services_.services(), settings);
    const HttpCallOptions plain{.extractData = false, .isJsonApi = false};
    auto ended = going->api().httpCall(QStringLiteral("/bookings/hanging"), HttpMethod::get, plain);
    auto whole = staying.api().httpCall(QStringLiteral("/bookings/slow"), HttpMethod::get, plain);
    // Both requests must be with the server before one client goes, so that its destruction meets
    // two live calls on the shared connections.
    QTRY_COMPARE(server_.requests().size(), 2);
    going.reset();
    const auto cancelled = runTask(std::move(ended));
    QCOMPARE(cancelled.errors->first().title, QStringLiteral("The request was cancelled."));
    const auto answered = runTask(std::move(whole));
    // The other client's call still completes with its full answer, and the counts below show that
    // neither request was sent again.
    QCOMPARE(answered, (JsonApiResponse<QJsonValue>{200, QJsonObject{{"ok", true}}, std::nullopt}));
    QCOMPARE(server_.requestsTo("GET", hanging).size(), 1);
    QCOMPARE(server_.requestsTo("GET", slow).size(), 1);
  }

  void aDownloadWritesTheFile() {
    server_.setAnswer("GET", QStringLiteral("/files/t.pdf"),
                      FakeAnswer::raw(200, "%PDF-1.4 ticket", "application/pdf"));
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("ticket.pdf"));
    const auto response = call(
        QString(), HttpMethod::download,
        {.baseUrl = apiUrl("app.kiosk.test") + QStringLiteral("/files/t.pdf"), .downloadFilePath = target});
    // The body goes to the file, so a successful download has neither data nor errors.
    QCOMPARE(response, (JsonApiResponse<QJsonValue>{200, std::nullopt, std::nullopt}));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 ticket"));
  }

  void logsAndErrorsNeverShowTheSecret() {
    // A lambda can be a message handler only if it captures nothing, so the list it appends to has
    // to be static, and is cleared because it outlives the test.
    static QStringList logged;
    logged.clear();
    // Takes the place of Qt Test's own handler, the one that matches ignored messages, so the
    // retries are not announced here.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged.append(message); });
    server_.setAnswer("GET", kPanelPath, FakeAnswer::errors(503, {errorEntry("Busy")}));
    QVERIFY(!runTask(storage_.setToken(QStringLiteral("t0ken-value"))).isFailure());
    const auto busy = call(QStringLiteral("/display-panels/p1"), HttpMethod::get,
                           {.queryParameters = {{"secret", "s3cret-value"}}});
    // Puts the secret into the address itself, where the first call passed it as a query
    // parameter.
    const auto refused =
        call(QString(), HttpMethod::get,
             {.baseUrl = QStringLiteral("https://b.kiosk.test:%1/x?secret=s3cret-value").arg(closedPort())});
    qInstallMessageHandler(previous);

    // Each call logs three retries and one failure, so two calls give at least eight lines.
    // Without this check an empty log would pass the test.
    QVERIFY(logged.size() >= 8); // the retries and the failures were logged
    const QString everything = logged.join(u'\n') + busy.toString() + refused.toString();
    QVERIFY2(!everything.contains(QStringLiteral("s3cret-value")), qPrintable(everything));
    QVERIFY(!everything.contains(QStringLiteral("t0ken-value")));
  }

  void theTextFormHidesSecrets() {
    const JsonApiResponse<QJsonValue> response{200, QJsonObject{{"token", "t0ps3cret"}, {"name", "Lobby"}},
                                               std::nullopt};
    // The member is redacted by its name, while its neighbour stays readable. QJsonObject keeps
    // its keys sorted, so "name" comes first although "token" was given first.
    QCOMPARE(response.toString(),
             QStringLiteral("JsonApiResponse<QJsonValue>(status: 200, data: "
                            "{\"name\":\"Lobby\",\"token\":\"<redacted>\"}, errors: null)"));
  }
};

// Runs with a QCoreApplication, which provides the event loop that the network calls need without
// a display.
QTEST_GUILESS_MAIN(JsonApiClientIntegrationTest)
#include "json_api_client_integration_test.moc"
