#include "core/async/spawn.h"
#include "core/domain/json/decode_error.h"
#include "core/foundation/state_error.h"
#include "core/services/crash_reports/crash_reporter.h"
#include "core/webapi/operation_result.h"
#include "support/fake_platform/fake_platform_server.h"
#include "support/manual_clock.h"
#include "support/tls/test_tls.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::exception_ptr)
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kEnvelopePath = QStringLiteral("/api/42/envelope/");
const TimePoint kNoon{std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + 12h};

struct Envelope {
  QJsonObject header;
  QJsonObject item;
  QByteArray payload;
  QJsonObject event;
};

// Reads an envelope the way the service does: header line, item header line, then exactly the
// item's length of payload.
Envelope parseEnvelope(const QByteArray& body) {
  Envelope envelope;
  const qsizetype headerEnd = body.indexOf('\n');
  const qsizetype itemEnd = body.indexOf('\n', headerEnd + 1);
  envelope.header = QJsonDocument::fromJson(body.left(headerEnd)).object();
  envelope.item = QJsonDocument::fromJson(body.mid(headerEnd + 1, itemEnd - headerEnd - 1)).object();
  envelope.payload = body.mid(itemEnd + 1, envelope.item.value("length").toInteger());
  envelope.event = QJsonDocument::fromJson(envelope.payload).object();
  return envelope;
}

QJsonObject exceptionOf(const QJsonObject& event) {
  return event.value("exception").toObject().value("values").toArray().first().toObject();
}

QCoro::Task<> failLater(QString message) {
  QTimer timer;
  timer.start(1ms);
  co_await timer;
  throw std::runtime_error(message.toStdString());
}

// Counts the reporter's lines about a failed delivery, so a test can wait for one that leaves no
// other trace.
int failedDeliveries = 0;
QtMessageHandler previousHandler = nullptr;
void countFailedDeliveries(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("A crash report was not delivered"))) {
    ++failedDeliveries;
  }
  previousHandler(type, context, message);
}

} // namespace

class CrashReporterIntegrationTest : public QObject {
  Q_OBJECT
private:
  FakePlatformServer server_;
  ManualClock clock_{kNoon};
  std::unique_ptr<QTemporaryDir> folder_;
  // What the service took (answered 2xx), in order of arrival.
  QStringList delivered_;
  std::optional<FakeAnswer> failure_;

  QString dsn() const {
    return QStringLiteral("https://%1@b.kiosk.test:%2/42").arg(kKey).arg(server_.port());
  }
  QString spoolFolder() const { return folder_->filePath("spool"); }

  std::unique_ptr<CrashReporter> makeReporter(const QString& dsn, qint64 spoolLimit = 256 * 1024) {
    CrashReporterSettings settings;
    settings.sendTimeout = 300ms;
    settings.retryInterval = 20ms;
    settings.spoolLimitBytes = spoolLimit;
    return std::make_unique<CrashReporter>(dsn, spoolFolder(), clock_, settings);
  }

  int spooled() const { return static_cast<int>(QDir(spoolFolder()).entryList(QDir::Files).size()); }

  qint64 spooledBytes() const {
    qint64 total = 0;
    for (const QFileInfo& file : QDir(spoolFolder()).entryInfoList(QDir::Files)) {
      total += file.size();
    }
    return total;
  }

  QList<RecordedRequest> envelopes() const { return server_.requestsTo("POST", kEnvelopePath); }

private Q_SLOTS:
  void initTestCase() {
    TestTls::trustTestCa();
    QVERIFY(server_.start());
    server_.setHandler("POST", kEnvelopePath, [this](const RecordedRequest& request) {
      if (failure_) {
        return *failure_;
      }
      delivered_.append(exceptionOf(parseEnvelope(request.body).event).value("value").toString());
      return FakeAnswer::raw(200, R"({"id":"1"})", "application/json");
    });
  }

  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    server_.clearRequests();
    delivered_.clear();
    failure_.reset();
  }

  void cleanup() { setDetachedExceptionHandler({}); }

  void anEventTravelsAsAnEnvelopeWithItsExceptionAndBreadcrumbs() {
    auto reporter = makeReporter(dsn());
    reporter->addBreadcrumb("navigation", "push welcome");
    clock_.advance(1s);
    reporter->addBreadcrumb("navigation", "push checkIn");
    reporter->report(std::make_exception_ptr(DecodeError(DecodeError::Kind::type, "id is missing")));

    QTRY_COMPARE(envelopes().size(), 1);
    const RecordedRequest request = envelopes().first();
    const QString auth = QString::fromLatin1(request.header("X-Sentry-Auth"));
    QVERIFY(auth.startsWith("Sentry "));
    QVERIFY(auth.contains("sentry_version=7"));
    QVERIFY(auth.contains("sentry_key=" + kKey));
    QVERIFY(auth.contains("sentry_client=kiosk-terminal/0.1"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-sentry-envelope"));

    const Envelope envelope = parseEnvelope(request.body);
    QCOMPARE(envelope.item.value("type").toString(), QStringLiteral("event"));
    QVERIFY(!envelope.event.isEmpty());
    QVERIFY(request.body.endsWith(envelope.payload + '\n'));
    const QString eventId = envelope.event.value("event_id").toString();
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(eventId).hasMatch());
    QCOMPARE(envelope.header.value("event_id").toString(), eventId);
    QCOMPARE(envelope.event.value("timestamp").toString(), QStringLiteral("2026-12-16T12:00:01.000Z"));
    QCOMPARE(envelope.event.value("level").toString(), QStringLiteral("error"));
    QCOMPARE(exceptionOf(envelope.event), (QJsonObject{{"type", "DecodeError"}, {"value", "id is missing"}}));
    const QJsonArray breadcrumbs = envelope.event.value("breadcrumbs").toObject().value("values").toArray();
    QCOMPARE(breadcrumbs.size(), 2);
    QCOMPARE(breadcrumbs.at(0).toObject().value("message").toString(), QStringLiteral("push welcome"));
    QCOMPARE(breadcrumbs.at(0).toObject().value("timestamp").toString(),
             QStringLiteral("2026-12-16T12:00:00.000Z"));
    QCOMPARE(breadcrumbs.at(1).toObject().value("category").toString(), QStringLiteral("navigation"));
    QTRY_COMPARE(spooled(), 0);
  }

  void onlyTheLatestBreadcrumbsAreKept() {
    auto reporter = makeReporter(dsn());
    for (int i = 0; i < 105; ++i) {
      reporter->addBreadcrumb("navigation", QString::number(i));
    }
    reporter->report(std::make_exception_ptr(std::runtime_error("late")));
    QTRY_COMPARE(envelopes().size(), 1);
    const QJsonArray breadcrumbs = parseEnvelope(envelopes().first().body)
                                       .event.value("breadcrumbs")
                                       .toObject()
                                       .value("values")
                                       .toArray();
    QCOMPARE(breadcrumbs.size(), 100);
    QCOMPARE(breadcrumbs.first().toObject().value("message").toString(), QStringLiteral("5"));
    QCOMPARE(breadcrumbs.last().toObject().value("message").toString(), QStringLiteral("104"));
  }

  void theClosedHoldersStateErrorIsNotSent_data() {
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QStringList>("sent");
    const QString closed = QString::fromLatin1(kEmitAfterCloseMessage);
    QTest::newRow("the state error") << std::make_exception_ptr(StateError(kEmitAfterCloseMessage))
                                     << QStringList{"marker"};
    QTest::newRow("its message in another error")
        << std::make_exception_ptr(std::runtime_error(kEmitAfterCloseMessage))
        << QStringList{closed, "marker"};
    QTest::newRow("another state error")
        << std::make_exception_ptr(StateError("Cannot reopen")) << QStringList{"Cannot reopen", "marker"};
  }

  void theClosedHoldersStateErrorIsNotSent() {
    QFETCH(std::exception_ptr, error);
    QFETCH(QStringList, sent);
    auto reporter = makeReporter(dsn());
    reporter->report(error);
    // Reports go out in order, so once the marker is there everything before it is too.
    reporter->report(std::make_exception_ptr(std::runtime_error("marker")));
    QTRY_COMPARE(delivered_.value(delivered_.size() - 1), QStringLiteral("marker"));
    QCOMPARE(delivered_, sent);
  }

  void aReportKeptWhileTheServiceFailsGoesOutOnceItAnswers_data() {
    QTest::addColumn<FakeAnswer>("failure");
    QTest::newRow("unavailable") << FakeAnswer::raw(503, "busy", "text/plain");
    QTest::newRow("rate limited") << FakeAnswer::raw(429, "slow down", "text/plain");
    QTest::newRow("connection dropped") << FakeAnswer::drop();
    QTest::newRow("no answer") << FakeAnswer::hang();
  }

  void aReportKeptWhileTheServiceFailsGoesOutOnceItAnswers() {
    QFETCH(FakeAnswer, failure);
    failure_ = failure;
    auto reporter = makeReporter(dsn());
    for (const char* message : {"first", "second", "third"}) {
      reporter->report(std::make_exception_ptr(std::runtime_error(message)));
    }
    QCOMPARE(spooled(), 3);
    // Tried again on the timer, still failing.
    QTRY_VERIFY(envelopes().size() >= 3);
    QCOMPARE(spooled(), 3);

    failure_.reset();
    QTRY_COMPARE(spooled(), 0);
    QCOMPARE(delivered_, (QStringList{"first", "second", "third"}));
  }

  void aReportTheServiceRefusesIsNotSentAgain() {
    failure_ = FakeAnswer::raw(400, R"({"detail":"bad envelope"})", "application/json");
    auto reporter = makeReporter(dsn());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused a crash report with status 400"));
    reporter->report(std::make_exception_ptr(std::runtime_error("refused")));
    QTRY_COMPARE(spooled(), 0);
    failure_.reset();
    reporter->report(std::make_exception_ptr(std::runtime_error("next")));
    QTRY_COMPARE(delivered_, QStringList{"next"});
    QCOMPARE(envelopes().size(), 2);
  }

  void reportsWaitingFromAnEarlierRunGoOutOnTheTimer() {
    failure_ = FakeAnswer::raw(503, "busy", "text/plain");
    makeReporter(dsn())->report(std::make_exception_ptr(std::runtime_error("before the restart")));
    QCOMPARE(spooled(), 1);
    failure_.reset();
    auto reporter = makeReporter(dsn());
    QTRY_COMPARE(delivered_, QStringList{"before the restart"});
    QTRY_COMPARE(spooled(), 0);
  }

  void theSpoolStaysWithinItsBound() {
    failure_ = FakeAnswer::raw(503, "busy", "text/plain");
    constexpr qint64 limit = 4000;
    auto reporter = makeReporter(dsn(), limit);
    QStringList reported;
    for (int i = 0; i < 20; ++i) {
      reported.append(QStringLiteral("failure %1").arg(i));
      reporter->report(std::make_exception_ptr(std::runtime_error(reported.last().toStdString())));
      QVERIFY(spooledBytes() <= limit);
    }
    const int kept = spooled();
    QVERIFY(kept > 1 && kept < 20);
    QTRY_VERIFY(envelopes().size() >= 2);

    failure_.reset();
    QTRY_COMPARE(spooled(), 0);
    // The oldest were dropped; the newest went out, each once.
    QCOMPARE(delivered_, reported.mid(20 - kept));
  }

  void aServerWithAnUntrustedCertificateGetsNoReport() {
    FakePlatformServer stranger(TestTls::strangerConfiguration());
    QVERIFY(stranger.start());
    stranger.setAnswer("POST", kEnvelopePath, FakeAnswer::raw(200, "{}", "application/json"));
    failedDeliveries = 0;
    previousHandler = qInstallMessageHandler(countFailedDeliveries);
    auto reporter =
        makeReporter(QStringLiteral("https://%1@b.kiosk.test:%2/42").arg(kKey).arg(stranger.port()));
    reporter->report(std::make_exception_ptr(std::runtime_error("for the right host only")));
    QTRY_VERIFY(failedDeliveries >= 1);
    qInstallMessageHandler(previousHandler);
    QVERIFY(stranger.requests().isEmpty());
    QCOMPARE(spooled(), 1);
  }

  void noSecretReachesAnEvent() {
    auto reporter = makeReporter(dsn());
    reporter->addBreadcrumb("navigation",
                            "open https://b.kiosk.test/api/ui/order?access_token=PLANTED-ORDER");
    reporter->addBreadcrumb("token=PLANTED-TOKEN", "settingsCode: PLANTED-CODE");
    reporter->report(std::make_exception_ptr(
        std::runtime_error("GET https://b.kiosk.test/api/v1/display-panels/p1?secret=PLANTED-SECRET failed; "
                           "Authorization: Bearer PLANTED-BEARER; body {\"token\":\"PLANTED-JSON\"}")));
    reporter->report(
        std::make_exception_ptr(DecodeError(DecodeError::Kind::format, "/orders?access_token=PLANTED-PATH")));

    QTRY_COMPARE(envelopes().size(), 2);
    QTRY_COMPARE(spooled(), 0);
    for (const RecordedRequest& request : envelopes()) {
      QVERIFY2(!request.body.contains("PLANTED"), request.body.constData());
    }
    const QString message =
        exceptionOf(parseEnvelope(envelopes().first().body).event).value("value").toString();
    QVERIFY(message.contains("https://b.kiosk.test/api/v1/display-panels/p1?secret=%3Credacted%3E"));
  }

  void withoutAUsableDsnNothingIsSentOrKept_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<bool>("warned");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("not a DSN") << QStringLiteral("https://b.kiosk.test/42") << true;
  }

  void withoutAUsableDsnNothingIsSentOrKept() {
    QFETCH(QString, dsn);
    QFETCH(bool, warned);
    if (warned) {
      QTest::ignoreMessage(QtWarningMsg,
                           "The crash-report DSN is not a valid address; crash reports are off.");
    }
    auto reporter = makeReporter(dsn);
    QVERIFY(!reporter->isEnabled());
    reporter->addBreadcrumb("navigation", "push welcome");
    reporter->report(std::make_exception_ptr(std::runtime_error("nobody hears this")));
    QCoreApplication::processEvents();
    QVERIFY(server_.requests().isEmpty());
    QVERIFY(QDir(spoolFolder()).isEmpty());
  }

  void detachedTasksAndUndecodableAnswersAreReported() {
    auto reporter = makeReporter(dsn());
    reporter->installAsDetachedExceptionHandler();
    spawn(failLater("printer vanished"));
    QTRY_COMPARE(delivered_, QStringList{"printer vanished"});
    reportUndecodableAnswer("loadPanel",
                            std::make_exception_ptr(DecodeError(DecodeError::Kind::type, "no id")));
    QTRY_COMPARE(delivered_, (QStringList{"printer vanished", "no id"}));
    QCOMPARE(exceptionOf(parseEnvelope(envelopes().first().body).event).value("type").toString(),
             QStringLiteral("std::runtime_error"));
  }

  void aDestroyedReporterLeavesTheDetachedHandler() {
    makeReporter(dsn())->installAsDetachedExceptionHandler();
    QTest::ignoreMessage(QtWarningMsg, "Detached task failed: after the reporter");
    reportDetachedException(std::make_exception_ptr(std::runtime_error("after the reporter")));
    QVERIFY(server_.requests().isEmpty());
  }
};

QTEST_GUILESS_MAIN(CrashReporterIntegrationTest)
#include "crash_reporter_integration_test.moc"
