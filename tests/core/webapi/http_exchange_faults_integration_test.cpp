/*
 * Drives the JSON API client against a local TLS server that misbehaves on purpose: it stalls,
 * drips, cuts, redirects or answers too much. A test sets the server's mode or responder,
 * announces the retry messages it expects, makes its calls, and then compares the error with the
 * number of requests and connections the server counted. Those counts tell a retry from a single
 * send and a reused connection from a new one. The services, and with them the connections per
 * host, are shared by the clients here, while the server is reset before each test.
 */
#include "core/webapi/json_api_client.h"
#include "support/captured_log.h"
#include "support/quick_http_settings.h"
#include "support/raw_tls/raw_tls_server.h"
#include "support/run_task.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

// QFETCH and addColumn need these types known to Qt's meta-type system.
Q_DECLARE_METATYPE(HttpMethod)
Q_DECLARE_METATYPE(RawTlsServer::Mode)
Q_DECLARE_METATYPE(std::optional<ErrorType>)

namespace {

// Short bounds keep the failing attempts quick. The two size limits differ so that a test can tell
// which one applied: 400 KiB is too much for an answer (256 KiB) but fits a download (512 KiB).
HttpClientSettings quickSettings() {
  HttpClientSettings settings = quickRetrySettings();
  settings.connectTimeout = 300ms;
  settings.receiveTimeout = 300ms;
  settings.attemptDeadline = 1s;
  settings.maxAnswerBytes = 256 * 1024;
  settings.maxDownloadBytes = 512 * 1024;
  return settings;
}

const QByteArray kJsonHeader = "Content-Type: application/vnd.api+json";
// The redirect test looks for "here" under "name" in the data, which shows that this document was
// read and not just a status of 200.
const QByteArray kDocument =
    QJsonDocument(
        QJsonObject{
            {"data", QJsonObject{{"type", "x"}, {"id", "1"}, {"attributes", QJsonObject{{"name", "here"}}}}}})
        .toJson(QJsonDocument::Compact);

// Takes the target from the request line: "GET /to HTTP/1.1" gives "/to". value(1) yields an empty
// path for a head without a space, where at(1) would assert.
QByteArray pathOf(const QByteArray& head) {
  return head.split(' ').value(1);
}

// Announces one message per retry: 3 retries expect attempts 2, 3 and 4, and 0 retries announce
// nothing. Call it before the requests start. Qt Test fails a test whose announced message does
// not come, so this also checks that the retries happened.
void ignoreRetries(const QByteArray& method, int retries) {
  for (int attempt = 2; attempt <= retries + 1; ++attempt) {
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Retrying %1 .*\\(attempt %2 of 4\\)")
                                                           .arg(QString::fromLatin1(method))
                                                           .arg(attempt)));
  }
}

} // namespace

class HttpExchangeFaultsIntegrationTest : public QObject {
  Q_OBJECT
private:
  // Shared by the tests of this class, so whatever a test stores here has to be removed by that
  // test.
  TestServices services_;
  RawTlsServer server_;

  // Sends one request to the test server and runs it to its end. The base address is overwritten
  // whatever the options say, and a POST or PATCH gets a body.
  JsonApiResponse<QJsonValue> call(JsonApiClient& client, const QString& path, HttpMethod method,
                                   HttpCallOptions options = {}) {
    options.baseUrl = server_.url(QString());
    if (method == HttpMethod::post || method == HttpMethod::patch) {
      options.body = QJsonObject{{"code", "!TIX"}};
    }
    return runTask(client.api().httpCall(path, method, std::move(options)));
  }

  // For tests that need no client of their own. The client lives until the call has finished,
  // because the other overload returns only then.
  JsonApiResponse<QJsonValue> call(const QString& path, HttpMethod method, HttpCallOptions options = {}) {
    JsonApiClient client(services_.services(), quickSettings());
    return call(client, path, method, std::move(options));
  }

  // The result expected when the client refuses an answer it did receive, in contrast to status
  // 400, which the tests below expect when the exchange itself broke down.
  static JsonApiResponse<QJsonValue> generalError() {
    return {500, std::nullopt, QList<ErrorModel>{ErrorModel::local(ErrorType::generalError)}};
  }

private Q_SLOTS:
  void initTestCase() {
    // The test authority has to be trusted before the first connection, or the handshakes would
    // fail for a reason no test is about.
    TestTls::trustTestCa();
    QVERIFY(server_.start());
  }

  // The tests compare exact numbers of connections and requests, so the server must not carry
  // anything over from the test before.
  void init() { server_.reset(); }

  void aStalledHandshakeLeavesNothingBehind() {
    server_.setMode(RawTlsServer::Mode::silent);
    // Two clients on the same connections, as every holder's client is.
    JsonApiClient first(services_.services(), quickSettings());
    JsonApiClient second(services_.services(), quickSettings());
    // One announcement covers one message, so two requests with three retries each need two sets.
    // Their 2 × 4 attempts also make the eight connections counted below.
    ignoreRetries("GET", 3);
    ignoreRetries("GET", 3);
    // Both calls are started before either is awaited, so that they stall at the same time.
    auto firstStalled =
        first.api().httpCall(QStringLiteral("/x"), HttpMethod::get, {.baseUrl = server_.url({})});
    auto secondStalled =
        second.api().httpCall(QStringLiteral("/y"), HttpMethod::get, {.baseUrl = server_.url({})});
    // Nothing tells that a request without a body is still connecting: its time-out is the silence's.
    QCOMPARE(runTask(std::move(firstStalled)).errors->first().type, std::optional(ErrorType::receiveTimeout));
    QCOMPARE(runTask(std::move(secondStalled)).errors->first().type,
             std::optional(ErrorType::receiveTimeout));
    // Every attempt opened a connection of its own instead of waiting on a stalled one.
    QCOMPARE(server_.connections(), 8);

    server_.setMode(RawTlsServer::Mode::answer);
    server_.setResponder(
        [](const QByteArray&) { return RawTlsServer::answer(200, kDocument, {kJsonHeader}); });
    for (JsonApiClient* client : {&first, &second}) {
      const auto recovered = call(*client, QStringLiteral("/x"), HttpMethod::get);
      QVERIFY2(!recovered.isFailure(), qPrintable(recovered.toString()));
    }
    // Just the two recovered calls: no stalled attempt got far enough to deliver a request.
    QCOMPARE(server_.requests().size(), 2);
  }

  // The server has received the request before the connection drops. GET, DELETE and download can
  // be repeated without changing the outcome, so they use all four attempts; a POST or PATCH may
  // already have taken effect and is sent once.
  void eachAttemptIsOneSend_data() {
    QTest::addColumn<HttpMethod>("method");
    QTest::addColumn<int>("sends");
    QTest::newRow("GET") << HttpMethod::get << 4;
    QTest::newRow("DELETE") << HttpMethod::delete_ << 4;
    QTest::newRow("download") << HttpMethod::download << 4;
    QTest::newRow("POST") << HttpMethod::post << 1;
    QTest::newRow("PATCH") << HttpMethod::patch << 1;
  }

  void eachAttemptIsOneSend() {
    QFETCH(HttpMethod, method);
    QFETCH(int, sends);
    server_.setMode(RawTlsServer::Mode::dropAfterRequest);
    // Four sends are one attempt and three retries; a single send announces none.
    ignoreRetries(methodName(method), sends - 1);
    QTemporaryDir folder;
    const auto response = call(QStringLiteral("/x"), method, {.downloadFilePath = folder.filePath("f")});
    QCOMPARE(response.status, 400);
    QCOMPARE(response.errors->first().type, std::optional(ErrorType::noInternet));
    QVERIFY2(server_.requests().size() == sends, qPrintable(QString::number(server_.connections())));
  }

  void aDrippedBodyMeetsTheDeadline() {
    server_.setMode(RawTlsServer::Mode::drip);
    ignoreRetries("GET", 3);
    // Bytes that keep trickling in can hold off a silence timer again and again, so a bound on the
    // whole attempt is needed as well. Running into it is reported as a receive time-out and
    // retried like one.
    const auto response = call(QStringLiteral("/x"), HttpMethod::get);
    QCOMPARE(response.status, 400);
    QCOMPARE(response.errors->first().type, std::optional(ErrorType::receiveTimeout));
    QCOMPARE(server_.requests().size(), 4);
  }

  // The announced sizes lie just above the limit of their kind: 300 KiB against 256 KiB for an
  // answer, 600 KiB against 512 KiB for a download. The endless rows do not use the number.
  void anAnswerAboveTheLimitIsRefused_data() {
    QTest::addColumn<HttpMethod>("method");
    QTest::addColumn<bool>("endless");
    QTest::addColumn<qint64>("announced");
    QTest::newRow("endless answer") << HttpMethod::get << true << qint64(0);
    QTest::newRow("endless download") << HttpMethod::download << true << qint64(0);
    QTest::newRow("announced answer") << HttpMethod::get << false << qint64(300 * 1024);
    QTest::newRow("announced download") << HttpMethod::download << false << qint64(600 * 1024);
  }

  void anAnswerAboveTheLimitIsRefused() {
    QFETCH(HttpMethod, method);
    QFETCH(bool, endless);
    QFETCH(qint64, announced);
    if (endless) {
      server_.setMode(RawTlsServer::Mode::endless);
    } else {
      // Says how much will come, then sends nothing more.
      server_.setResponder([announced](const QByteArray&) {
        // One byte of the announced body is sent, so the refusal has to come from the
        // Content-Length. Waiting for the rest would end in a receive time-out, with status 400
        // instead of 500.
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
               QByteArray::number(announced) + "\r\n\r\n{";
      });
    }
    QTemporaryDir folder;
    const QString target = folder.filePath("ticket");
    const auto response = call(QStringLiteral("/x"), method, {.downloadFilePath = target});
    QCOMPARE(response, generalError());
    // An answer that is too large is not asked for again, and the next check shows that no partial
    // file stays at the target.
    QCOMPARE(server_.requests().size(), 1);
    QVERIFY(!QFile::exists(target));
  }

  void anAnswerWithinTheLimitArrives() {
    // 400 KiB lies between the two limits, so this fails if a download is measured against the
    // limit for answers.
    const QByteArray pdf(400 * 1024, 'p');
    server_.setResponder([&pdf](const QByteArray&) {
      return RawTlsServer::answer(200, pdf, {"Content-Type: application/pdf"});
    });
    QTemporaryDir folder;
    const QString target = folder.filePath("ticket");
    const auto response = call(QStringLiteral("/x"), HttpMethod::download, {.downloadFilePath = target});
    // The body went to the file, so the response carries neither data nor errors.
    QCOMPARE(response, (JsonApiResponse<QJsonValue>{200, std::nullopt, std::nullopt}));
    QCOMPARE(QFileInfo(target).size(), pdf.size());
  }

  // A slow answer or a slow body on a connection an earlier call left open is bounded by the
  // server's silence and the whole-answer deadline, as on a fresh one: the connect bound is long
  // over, and the host's connections stay.
  void aSlowAnswerIsBoundOnlyByTheReceiveTimers_data() {
    QTest::addColumn<HttpMethod>("method");
    QTest::addColumn<bool>("keptAlive");
    QTest::addColumn<RawTlsServer::Mode>("mode");
    QTest::addColumn<std::optional<ErrorType>>("failure");
    // Five cases on each kind of connection, ten rows. An empty failure means that the call has to
    // succeed.
    for (const bool keptAlive : {true, false}) {
      const char* connection = keptAlive ? "kept-alive" : "fresh";
      QTest::addRow("late GET, %s", connection)
          << HttpMethod::get << keptAlive << RawTlsServer::Mode::late << std::optional<ErrorType>();
      QTest::addRow("late DELETE, %s", connection)
          << HttpMethod::delete_ << keptAlive << RawTlsServer::Mode::late << std::optional<ErrorType>();
      QTest::addRow("late download, %s", connection)
          << HttpMethod::download << keptAlive << RawTlsServer::Mode::late << std::optional<ErrorType>();
      QTest::addRow("dripped GET, %s", connection) << HttpMethod::get << keptAlive << RawTlsServer::Mode::drip
                                                   << std::optional(ErrorType::receiveTimeout);
      QTest::addRow("dripped download, %s", connection)
          << HttpMethod::download << keptAlive << RawTlsServer::Mode::drip
          << std::optional(ErrorType::receiveTimeout);
    }
  }

  void aSlowAnswerIsBoundOnlyByTheReceiveTimers() {
    QFETCH(HttpMethod, method);
    QFETCH(bool, keptAlive);
    QFETCH(RawTlsServer::Mode, mode);
    QFETCH(std::optional<ErrorType>, failure);
    // The product's bounds in their order, shortened: the answer comes well after the connect bound
    // and well within the silence bound; a dripped body runs into the deadline.
    HttpClientSettings settings = quickSettings();
    // With these numbers a late answer comes at 900 ms, past the 300 ms for connecting and before
    // the 1600 ms of silence. A drip every 100 ms never leaves such a silence, so only the 3 s
    // deadline can end it.
    settings.connectTimeout = 300ms;
    settings.receiveTimeout = 1600ms;
    settings.attemptDeadline = 3s;
    // Without retries a failure is one attempt, which keeps the counts below at one connection and
    // one tested request.
    settings.retryDelays.clear();
    server_.setAnswerDelay(900ms);
    server_.setDripInterval(100ms);
    server_.setResponder(
        [](const QByteArray&) { return RawTlsServer::answer(200, kDocument, {kJsonHeader}); });
    JsonApiClient client(services_.services(), settings);
    const std::shared_ptr<HostConnections> host = services_.services().connections->forUrl(server_.url({}));
    // Holding the manager keeps it alive, so a replacement could not get the same address and pass
    // the comparison at the end.
    const std::shared_ptr<QNetworkAccessManager> network = host->network();
    if (keptAlive) {
      const auto warm = call(client, QStringLiteral("/warm"), HttpMethod::get);
      QVERIFY2(!warm.isFailure(), qPrintable(warm.toString()));
    }
    // Set after the warm-up, so that only the tested request meets the slow server.
    server_.setMode(mode);
    QTemporaryDir folder;
    QElapsedTimer clock;
    clock.start();
    const auto response =
        call(client, QStringLiteral("/x"), method, {.downloadFilePath = folder.filePath("f")});
    if (failure) {
      QCOMPARE(response.status, 400);
      QCOMPARE(response.errors->first().type, failure);
      // The time taken tells the deadline from the silence bound, since both are reported as a
      // receive time-out.
      QVERIFY2(clock.elapsed() >= settings.attemptDeadline.count(),
               qPrintable(QString::number(clock.elapsed())));
    } else {
      QVERIFY2(!response.isFailure(), qPrintable(response.toString()));
    }
    // The warm-up and the tested request share one connection, and the time-out of a dripped body
    // does not make the client open another.
    QCOMPARE(server_.connections(), 1);
    QCOMPARE(server_.requests().size(), keptAlive ? 2 : 1);
    QCOMPARE(host->network(), network);
  }

  // After a quiet spell in which the server closed the connections it kept alive, a burst connects
  // anew, and the stalled connects of all its requests end by their bounds: a POST, which has not
  // left, as a connect time-out that is tried again; the others, for which nothing tells the
  // connect from a silent server, as receive time-outs. None waits on a stalled connection after.
  void aBurstAfterAQuietSpellConnectsUnderItsBounds() {
    server_.setResponder(
        [](const QByteArray&) { return RawTlsServer::answer(200, kDocument, {kJsonHeader}); });
    JsonApiClient client(services_.services(), quickSettings());
    // Starts a call without waiting for it, so that several can be under way at once.
    const auto httpCall = [&client, this](const char* path, HttpMethod method) {
      HttpCallOptions options{.baseUrl = server_.url({})};
      if (method == HttpMethod::post) {
        options.body = QJsonObject{{"code", "!TIX"}};
      }
      return client.api().httpCall(QString::fromLatin1(path), method, std::move(options));
    };
    {
      // Three calls at the same time need three connections, enough for the three requests of the
      // burst had the server not closed them.
      auto first = httpCall("/warm1", HttpMethod::get);
      auto second = httpCall("/warm2", HttpMethod::get);
      auto third = httpCall("/warm3", HttpMethod::get);
      for (auto* warm : {&first, &second, &third}) {
        const auto response = runTask(std::move(*warm));
        QVERIFY2(!response.isFailure(), qPrintable(response.toString()));
      }
    }
    QCOMPARE(server_.connections(), 3);
    const std::shared_ptr<HostConnections> host = services_.services().connections->forUrl(server_.url({}));
    const std::shared_ptr<QNetworkAccessManager> network = host->network();
    server_.closeConnections();
    // The server has to be rid of the old connections before accepting stops, or the burst might
    // still be sent on one of them.
    QTRY_COMPARE(server_.openConnections(), 0);
    server_.pauseAccepting();

    // The POST is retried here, unlike one that the server has received: its connect timed out, so
    // nothing was sent that a repeat could double.
    for (const char* method : {"GET", "DELETE", "POST"}) {
      ignoreRetries(method, 3);
    }
    auto get = httpCall("/a", HttpMethod::get);
    auto remove = httpCall("/b", HttpMethod::delete_);
    auto post = httpCall("/c", HttpMethod::post);
    QCOMPARE(runTask(std::move(post)).errors->first().type, std::optional(ErrorType::connectionTimeout));
    QCOMPARE(runTask(std::move(get)).errors->first().type, std::optional(ErrorType::receiveTimeout));
    QCOMPARE(runTask(std::move(remove)).errors->first().type, std::optional(ErrorType::receiveTimeout));
    // These are the three warm-up requests; nothing of the burst reached the server.
    QCOMPARE(server_.requests().size(), 3);
    // The host has given up the manager with the stalled connections and uses a new one. The old
    // one is still held here, so the two addresses cannot coincide by chance.
    QVERIFY(host->network() != network);
  }

  // A request handed over while every connection is busy waits for a new one; when another answer
  // frees its connection first, the request goes out there. It is bound by the server's silence
  // from then on, not by the connect it no longer waits for.
  void aRequestMovedOntoAFreedConnectionWaitsForItsAnswer_data() {
    QTest::addColumn<HttpMethod>("method");
    QTest::newRow("GET") << HttpMethod::get;
    QTest::newRow("POST") << HttpMethod::post;
  }

  void aRequestMovedOntoAFreedConnectionWaitsForItsAnswer() {
    QFETCH(HttpMethod, method);
    // The product's bounds in their order, shortened: the first answer ends within the next
    // request's connect bound, and the moved request's answer comes after it, within the silence.
    HttpClientSettings settings = quickSettings();
    // The first answer is due 200 ms after its request, inside the 600 ms connect bound. The moved
    // request is answered 1 s after it arrives, which is past that bound but inside the 2 s of
    // silence and the 4 s deadline.
    settings.connectTimeout = 600ms;
    settings.receiveTimeout = 2s;
    settings.attemptDeadline = 4s;
    server_.setMode(RawTlsServer::Mode::late);
    server_.setAnswerDelay(200ms);
    server_.setResponder(
        [](const QByteArray&) { return RawTlsServer::answer(200, kDocument, {kJsonHeader}); });
    JsonApiClient client(services_.services(), settings);
    const std::shared_ptr<HostConnections> host = services_.services().connections->forUrl(server_.url({}));
    const std::shared_ptr<QNetworkAccessManager> network = host->network();
    auto slow = client.api().httpCall(QStringLiteral("/slow"), HttpMethod::get, {.baseUrl = server_.url({})});
    // The first request has to be with the server before accepting stops; its connection is the
    // one to be freed.
    QTRY_COMPARE(server_.requests().size(), 1);
    // The connection opened for the next request never gets through.
    server_.pauseAccepting();
    server_.setAnswerDelay(1s);
    HttpCallOptions options{.baseUrl = server_.url({})};
    if (method == HttpMethod::post) {
      options.body = QJsonObject{{"code", "!TIX"}};
    }
    auto moved = client.api().httpCall(QStringLiteral("/moved"), method, std::move(options));
    const auto slowResponse = runTask(std::move(slow));
    QVERIFY2(!slowResponse.isFailure(), qPrintable(slowResponse.toString()));
    const auto movedResponse = runTask(std::move(moved));
    QVERIFY2(!movedResponse.isFailure(), qPrintable(movedResponse.toString()));
    QCOMPARE(server_.requests().size(), 2);
    // Two requests on one connection prove the move. A connect bound still running would have cut
    // the second request off, and a retry would have raised the count of requests.
    QCOMPARE(server_.connections(), 1);
    QCOMPARE(host->network(), network);
  }

  void aPostWhoseHandshakeWasCutIsRetried() {
    server_.setMode(RawTlsServer::Mode::cutHandshake);
    // A POST is repeated here because a cut handshake means that the request was never sent; hence
    // four connections, one per attempt.
    ignoreRetries("POST", 3);
    const auto response = call(QStringLiteral("/x"), HttpMethod::post);
    QCOMPARE(response.status, 400);
    QVERIFY(response.isFailure());
    QCOMPARE(server_.connections(), 4);
  }

  void aRefusedRedirectIsLoggedWithoutTheHeldToken() {
    const QString token = QStringLiteral("7|eCh0ed-T0ken");
    QVERIFY(!runTask(services_.storage().setToken(token)).isFailure());
    // Encoding turns the "|" of the token into %7C. The check below therefore looks for the part
    // after it, which reads the same encoded and plain.
    const QByteArray location = "https://app.kiosk.test:" + QByteArray::number(server_.serverPort()) +
                                "/tokens/" + QUrl::toPercentEncoding(token) + "/x";
    server_.setResponder(
        [location](const QByteArray&) { return RawTlsServer::answer(302, {}, {"Location: " + location}); });
    std::optional<CapturedLog> log(std::in_place);
    const auto response = call(QStringLiteral("/from"), HttpMethod::get);
    const QString everything = log->text();
    // Capturing ends before the comparisons, so their own output is not part of it.
    log.reset();
    QCOMPARE(response, generalError());
    // Shows that the redirect was logged at all; without this the next check would also pass on an
    // empty log.
    QVERIFY2(everything.contains(QStringLiteral("/tokens/")), qPrintable(everything));
    QVERIFY2(!everything.contains(QStringLiteral("eCh0ed-T0ken")), qPrintable(everything));
    // The services outlive this test, and later calls should not find its token.
    QVERIFY(!runTask(services_.storage().deleteToken()).isFailure());
  }

  // The %1 stands for the server's port, which is known only once it runs. A redirect is followed
  // only to the same host over https, whether given as a path or as a whole address.
  void redirects_data() {
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<bool>("followed");
    QTest::newRow("same host, https") << QByteArray("/to") << true;
    QTest::newRow("same host, whole address") << QByteArray("https://b.kiosk.test:%1/to") << true;
    QTest::newRow("another host") << QByteArray("https://app.kiosk.test:%1/to") << false;
    QTest::newRow("plain http") << QByteArray("http://b.kiosk.test:%1/to") << false;
    QTest::newRow("no address") << QByteArray() << false;
  }

  void redirects() {
    QFETCH(QByteArray, location);
    QFETCH(bool, followed);
    location.replace("%1", QByteArray::number(server_.serverPort()));
    server_.setResponder([location](const QByteArray& head) {
      if (pathOf(head).startsWith("/to")) {
        return RawTlsServer::answer(200, kDocument, {kJsonHeader});
      }
      // The last row sends a 302 without any Location header, which leaves nothing to follow.
      return RawTlsServer::answer(
          302, {}, location.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{"Location: " + location});
    });
    const auto response = call(QStringLiteral("/from"), HttpMethod::get);
    if (followed) {
      QCOMPARE(response.status, 200);
      QCOMPARE(response.data->toObject().value("name"), QJsonValue("here"));
    } else {
      QCOMPARE(response, generalError());
      // Only "/from" was asked for: the target was not contacted before the redirect was refused.
      QCOMPARE(server_.requests().size(), 1);
    }
  }
};

// A QCoreApplication is enough here, since sockets and timers need an event loop but no display.
QTEST_GUILESS_MAIN(HttpExchangeFaultsIntegrationTest)
#include "http_exchange_faults_integration_test.moc"
