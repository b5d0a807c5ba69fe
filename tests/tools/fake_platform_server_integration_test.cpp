/*
 * Sends real HTTPS requests to a scripted server in the same process and checks what comes back
 * and what the server recorded. A test sets answers by method and path, fetches them through get()
 * and compares status, body or the recorded requests. The server and the network manager are
 * shared by all tests. Only the recorded requests are cleared in between and no answer is taken
 * back here, so each test keeps to paths of its own.
 */
#include "support/fake_platform/fake_platform_server.h"
#include "support/tls/test_tls.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace std::chrono_literals;

// What later tests rely on when they script the fake platform server.
class FakePlatformServerIntegrationTest : public QObject {
  Q_OBJECT
private:
  FakePlatformServer server_;
  QNetworkAccessManager network_;

  // Returns the status and the body, also for error statuses such as 404. Status 0 with an empty
  // body means that no reply finished within 5 seconds; it matches no expected status.
  std::pair<int, QByteArray> get(const QString& pathAndQuery) {
    QNetworkRequest request(
        QUrl(QStringLiteral("https://b.kiosk.test:%1%2").arg(server_.port()).arg(pathAndQuery)));
    // requestsAreRecordedDecoded looks this header up as "x-probe", so the lookup must not depend
    // on case.
    request.setRawHeader("X-Probe", "1");
    QNetworkReply* reply = network_.get(request);
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000)) {
      return {0, {}};
    }
    // Deletion waits for the event loop, so the reply can still be read in the next line.
    reply->deleteLater();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
  }

private Q_SLOTS:
  void initTestCase() {
    TestTls::trustTestCa();
    QVERIFY(server_.start());
  }

  // Each test starts with an empty record, so the requests it reads are its own.
  void init() { server_.clearRequests(); }

  void queuedAnswersComeFirstThenTheStandingOne() {
    server_.setAnswer("GET", "/a", FakeAnswer::raw(200, "standing", "text/plain"));
    // Queued after the standing answer was set, yet served first and only once: the three calls
    // give 503, 200, 200.
    server_.enqueue("GET", "/a", FakeAnswer::raw(503, "once", "text/plain"));
    QCOMPARE(get("/a"), (std::pair<int, QByteArray>{503, "once"}));
    QCOMPARE(get("/a"), (std::pair<int, QByteArray>{200, "standing"}));
    QCOMPARE(get("/a"), (std::pair<int, QByteArray>{200, "standing"}));
  }

  void aPrefixRouteAnswersWhatNoExactOneDoes() {
    server_.setAnswer("GET", "/panels/*", FakeAnswer::raw(200, "any panel", "text/plain"));
    // "/panels/special" fits both routes and gets the exact one, although the prefix was set
    // first; "/panels/p7" fits the prefix alone.
    server_.setAnswer("GET", "/panels/special", FakeAnswer::raw(200, "special", "text/plain"));
    QCOMPARE(get("/panels/p7").second, QByteArray("any panel"));
    QCOMPARE(get("/panels/special").second, QByteArray("special"));
  }

  void anUnknownRouteIsAJsonApi404() {
    const auto [status, body] = get("/nowhere");
    QCOMPARE(status, 404);
    QVERIFY(body.contains("\"errors\""));
  }

  void statusesBeyondTheNamedOnesAreSent() {
    // 520 is not a registered HTTP status, so it has to go out as a bare number.
    server_.setAnswer("GET", "/odd", FakeAnswer::errors(520, {QJsonObject{{"title", "Origin error"}}}));
    QCOMPARE(get("/odd").first, 520);
  }

  void aLateAnswerStillArrives() {
    server_.setAnswer("GET", "/late", FakeAnswer::raw(200, "late", "text/plain").after(50ms));
    QCOMPARE(get("/late").second, QByteArray("late"));
  }

  void requestsAreRecordedDecoded() {
    server_.setAnswer("GET", "/q", FakeAnswer::raw(204, {}, "text/plain"));
    get("/q?filter%5Bids%5D%5B%5D=1&email=a%2Bb%40c.test");
    const RecordedRequest request = server_.requests().constLast();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QStringLiteral("/q"));
    QCOMPARE(request.queryValues("filter[ids][]"), QStringList{"1"});
    QCOMPARE(request.queryValues("email"), QStringList{"a+b@c.test"});
    QCOMPARE(request.rawQuery, QByteArray("filter%5Bids%5D%5B%5D=1&email=a%2Bb%40c.test"));
    QCOMPARE(request.header("x-probe"), QByteArray("1"));
  }

  void onlyTheMostRecentRequestsAreKept() {
    server_.setAnswer("GET", "/n", FakeAnswer::raw(204, {}, "text/plain"));
    // Sent one after another, so all five are on record before the first newer one leaves.
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(get(QStringLiteral("/n?old=%1").arg(i)).first, 204);
    }
    // The newer ones at once, so that the test does not wait for each.
    QList<QNetworkReply*> replies;
    // Exactly as many as the server remembers, which is just enough to push out all five older
    // ones.
    for (qsizetype i = 0; i < FakePlatformServer::kRememberedRequests; ++i) {
      replies.append(network_.get(QNetworkRequest(
          QUrl(QStringLiteral("https://b.kiosk.test:%1/n?new=%2").arg(server_.port()).arg(i)))));
    }
    const auto allFinished = [&replies] {
      return std::all_of(replies.cbegin(), replies.cend(),
                         [](QNetworkReply* reply) { return reply->isFinished(); });
    };
    // Qt opens only a few connections to one host at a time and queues the rest, hence the longer
    // limit.
    QTRY_VERIFY_WITH_TIMEOUT(allFinished(), 60000);
    qDeleteAll(replies);

    const QList<RecordedRequest>& kept = server_.requests();
    QCOMPARE(kept.size(), FakePlatformServer::kRememberedRequests);
    // A set, so a request kept twice would count once and the size below would fall short. A full
    // set without "old" values means that each newer request was kept exactly once.
    QSet<QString> newer;
    for (const RecordedRequest& request : kept) {
      QVERIFY(request.queryValues("old").isEmpty());
      newer.insert(request.queryValues("new").value(0));
    }
    QCOMPARE(newer.size(), FakePlatformServer::kRememberedRequests);
  }
};

QTEST_GUILESS_MAIN(FakePlatformServerIntegrationTest)
#include "fake_platform_server_integration_test.moc"
