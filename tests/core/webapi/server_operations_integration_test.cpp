/*
 * Drives JsonApiClient over TLS against two fake servers and checks the requests it sends, what it
 * decodes, what it stores and which exceptions it reports. The main server is backed by a
 * FakePlatform that registers panels and answers like the real service; the bare one gives the
 * same answer to everything. A test prepares storage, often through registeredPanel, runs an
 * operation with runTask, then reads the recorded requests and the storage. The servers and the
 * storage outlive a test, so init resets the main server's state and storage before each run.
 */
#include "core/async/spawn.h"
#include "core/domain/json/json_writer.h"
#include "core/services/device_info/device_info_service.h"
#include "core/services/environment/environment_utils.h"
#include "core/webapi/json_api_client.h"
#include "support/fake_platform/fake_platform.h"
#include "support/fake_platform/json_api_document.h"
#include "support/json_fixture.h"
#include "support/json_member.h"
#include "support/quick_http_settings.h"
#include "support/run_task.h"
#include "support/test_services.h"
#include "support/tls/test_tls.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <functional>

using namespace std::chrono_literals;

namespace {

using Operation = std::function<void(JsonApiClient&)>;
using FailingOperation = std::function<QList<ErrorModel>(JsonApiClient&)>;
using Query = QList<std::pair<QString, QString>>;
// Whether an operation came back with data, and its errors.
using Outcome = std::pair<bool, QList<ErrorModel>>;
using AnyOperation = std::function<Outcome(JsonApiClient&)>;

// Strips the data type from a result so that operations with different return types fit one table
// column. Three outcomes stay distinct: data, errors, and (false, {}) for a success that holds
// nothing.
template <typename T> Outcome outcomeOf(const Result<T>& result) {
  return {result.data.has_value(), result.errors()};
}

// Compared as one string, so the order of the relationships is part of what the tests fix.
const QString kPanelInclude = QStringLiteral("organization,organization.location,organization.logo_image,"
                                             "organization.negative_logo_image,background_image,"
                                             "start_background_image,start_logo_image,logo_image");

// The parse result is dereferenced unchecked, so the text must be a valid date. Its offset is
// kept: rows that pass +01:00 expect +01:00 back in the request.
DateTime at(const char* text) {
  return *DateTime::parse(QString::fromLatin1(text));
}

// The first two values come back in the requests as the query entries oid=o1 and oat=oat-5ecret.
OrderModel anOrder() {
  return OrderModel{QStringLiteral("o1"), QStringLiteral("oat-5ecret"), std::nullopt, {}};
}

// The local date and not the UTC one, which is what the date filters are expected to carry.
QString today() {
  return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Everything hangs on the end time: the start is one hour before it, the check-in 30 minutes and
// the check-out one minute. An end at 12:00 gives 11:00, 11:30 and 11:59. A step that has not
// happened is sent as an explicit null, not left out.
QJsonObject bookingFor(const QString& id, const QDateTime& end, bool checkedIn, bool checkedOut) {
  const QJsonValue none(QJsonValue::Null);
  return {{QStringLiteral("id"), id},
          {QStringLiteral("type"), QStringLiteral("bookings")},
          {QStringLiteral("number"), QStringLiteral("B-") + id},
          {QStringLiteral("email"), QStringLiteral("ada@example.com")},
          {QStringLiteral("status"), QStringLiteral("accepted")},
          {QStringLiteral("start_date"), end.addSecs(-3600).toString(Qt::ISODate)},
          {QStringLiteral("end_date"), end.toString(Qt::ISODate)},
          {QStringLiteral("check_in_date"),
           checkedIn ? QJsonValue(end.addSecs(-1800).toString(Qt::ISODate)) : none},
          {QStringLiteral("check_out_date"),
           checkedOut ? QJsonValue(end.addSecs(-60).toString(Qt::ISODate)) : none}};
}

} // namespace

// These let the test tables carry the types in their columns. The macro must stand at global
// scope, outside the unnamed namespace, and before the first addColumn or QFETCH that uses the
// type.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(FailingOperation)
Q_DECLARE_METATYPE(Query)
Q_DECLARE_METATYPE(AnyOperation)

class ServerOperationsIntegrationTest : public QObject {
  Q_OBJECT
private:
  // Declared before platform_, which is built on it: members are destroyed in reverse order, so
  // the server outlasts the platform.
  FakePlatformServer server_;
  // Built anew by init for each run, so numbering starts over and a test can rely on its first
  // registration giving panel-1, secret-1 and token-1.
  std::unique_ptr<FakePlatform> platform_;
  TestServices services_;
  // A server that answers everything with the same scripted answer.
  FakePlatformServer bare_;
  // Services of its own, since the address of the server comes from the environment set on them. A
  // client made from these talks to bare_ and not to server_.
  TestServices bareServices_;
  // Taken from services_, so it must be declared after it. Clients from client() work on the same
  // stored data, which lets a test prepare the store before an operation and inspect it
  // afterwards.
  UserDataService storage_ = services_.storage();
  // Filled by the handler that initTestCase installs. A test reads it to tell an answer that could
  // not be decoded, which is reported, from a refusal or an empty answer, which is not.
  QList<std::exception_ptr> reported_;

  // A new client on each call over the same services: the stored pairing and token carry over from
  // one client to the next, anything held in the client itself does not.
  JsonApiClient client() { return JsonApiClient(services_.services(), quickRetrySettings()); }

  // Writes a pairing straight into storage without a registration, so a test can use an id the
  // server never gave out, such as "stored-uuid" or an empty one.
  void pair(const QString& uuid, const QString& secret) {
    QVERIFY(!runTask(storage_.setPairingData(PairingData{uuid, secret})).isFailure());
  }

  // Registers through a real client, so that afterwards the server knows the panel and storage
  // holds its pairing and token.
  DisplayPanel registeredPanel() {
    JsonApiClient api = client();
    const auto loaded = runTask(api.initializeDisplay());
    if (!loaded.data) {
      // The QtTest check macros leave a function with a plain return, which does not compile in
      // one that returns a value. Ending the process is the way to stop here.
      qFatal("the fake platform did not register a panel");
    }
    // Forgets the registration's own POST, so that a test's request counts and first() begin with
    // the operation it is about.
    server_.clearRequests();
    return *loaded.data;
  }

private Q_SLOTS:
  // The order matters. Test mode comes first so that paths from QStandardPaths lead to test
  // folders and not to the user's own. The test authority must be trusted before a client
  // connects. Each server must be started before its authority is written into the environment,
  // since that text is where clients find it.
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    TestTls::trustTestCa();
    QVERIFY(server_.start());
    services_.setEnvironment(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=%1\n").arg(server_.authority()));
    QVERIFY(bare_.start());
    bareServices_.setEnvironment(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=%1\n").arg(bare_.authority()));
    // Exceptions from detached work have no caller to reach, so they are collected here for the
    // tests to count.
    setDetachedExceptionHandler([this](std::exception_ptr error) { reported_.append(error); });
  }

  // Runs before each test function and before each row of a table. What a test leaves behind in
  // the platform, the recorded requests, the reports or the storage does not reach the next one.
  void init() {
    // The new platform is constructed before the assignment destroys the old one, so for a moment
    // both exist on the same server.
    platform_ = std::make_unique<FakePlatform>(server_);
    server_.clearRequests();
    reported_.clear();
    QVERIFY(!runTask(storage_.deleteAll()).isFailure());
  }

  void aFreshStoreRegistersAndKeepsPairingAndToken() {
    JsonApiClient api = client();
    const auto loaded = runTask(api.initializeDisplay());
    QVERIFY2(loaded.data, qPrintable(loaded.errors().value(0).toString()));
    QCOMPARE(loaded.data->id, QStringLiteral("panel-1"));

    // The answer to the registration already holds the panel; no load follows it.
    QCOMPARE(server_.requests().size(), 1);
    const RecordedRequest request = server_.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QStringLiteral("/api/v1/display-panels"));
    QCOMPARE(request.queryValues("include"), QStringList{kPanelInclude});
    // Asked from the same service the client uses, so the expected body fits whatever machine the
    // test runs on.
    const QJsonObject device = runTask(services_.deviceInfo().getDeviceInfo()).toJson();
    QCOMPARE(request.json().object(),
             (QJsonObject{{"data", QJsonObject{{"type", "display-panels"},
                                               {"attributes", QJsonObject{{"widgets", QJsonArray{}},
                                                                          {"panel_type", "check-in"},
                                                                          {"device_info", device}}}}}}));
    // The answer is kept in two places: id and secret as the pairing, the token on its own. Later
    // starts depend on the first, as the next test shows.
    QCOMPARE(runTask(storage_.getPairingData()), std::optional(PairingData{"panel-1", "secret-1"}));
    QCOMPARE(runTask(storage_.getToken()), std::optional<QString>("token-1"));
  }

  void aPairedPanelIsLoadedWithItsSecret() {
    // Called for its effect on server and storage; the returned panel is not needed.
    registeredPanel();
    JsonApiClient api = client();
    const auto loaded = runTask(api.initializeDisplay(true));
    QVERIFY(loaded.data);
    QCOMPARE(server_.requests().size(), 1);
    const RecordedRequest request = server_.requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QStringLiteral("/api/v1/display-panels/panel-1"));
    // The secret identifies the panel in the query. A token is in storage at this point too, and
    // must not be sent along with it.
    QCOMPARE(request.query, (Query{{"include", kPanelInclude}, {"secret", "secret-1"}}));
    QVERIFY(!request.hasHeader("Authorization"));
  }

  // The panel is deleted on the server only, so storage still holds panel-1. The client must try
  // that id, learn that it is gone, drop what it stored and register, all within one call.
  void aForgottenPanelIsRegisteredAnew() {
    registeredPanel();
    platform_->deletePanel();
    JsonApiClient api = client();
    const auto loaded = runTask(api.initializeDisplay());
    QVERIFY(loaded.data);
    QCOMPARE(loaded.data->id, QStringLiteral("panel-2"));
    QCOMPARE(server_.requests().size(), 2);
    QCOMPARE(server_.requests().at(0).method, QByteArray("GET"));
    QCOMPARE(server_.requests().at(1).method, QByteArray("POST"));
    // The old token is gone before the registration asks.
    QCOMPARE(server_.requests().at(1).header("Authorization"), QByteArray());
    QCOMPARE(runTask(storage_.getPairingData()), std::optional(PairingData{"panel-2", "secret-2"}));
    QCOMPARE(runTask(storage_.getToken()), std::optional<QString>("token-2"));
  }

  // The counterpart of the forgotten panel: a 401 does not say that the panel is gone. If the
  // client treated it the same way, a passing refusal would cost the display its pairing.
  void anUnauthorisedLoadForgetsNothing() {
    registeredPanel();
    // The queued answer takes the place of the one the platform would give for this method and
    // path.
    server_.enqueue("GET", "/api/v1/display-panels/panel-1",
                    FakeAnswer::errors(401, {QJsonObject{{"title", "Unauthenticated"}}}));
    JsonApiClient api = client();
    const auto loaded = runTask(api.initializeDisplay());
    QVERIFY(loaded.isFailure());
    QCOMPARE(loaded.errors().first().type, std::optional(ErrorType::reauthenticateRequiredError));
    // One request means that the refused load was neither repeated nor followed by a registration.
    QCOMPARE(server_.requests().size(), 1);
    QCOMPARE(runTask(storage_.getPairingData()), std::optional(PairingData{"panel-1", "secret-1"}));
    QCOMPARE(runTask(storage_.getToken()), std::optional<QString>("token-1"));
  }

  // Setting the region, even to a default-built value, clears the pairing and the token. It sends
  // nothing itself: the single request counted at the end is the registration that follows.
  void aNewRegionRegistersAnew() {
    registeredPanel();
    JsonApiClient api = client();
    QVERIFY(!runTask(api.setDataHostRegion(DataHostRegionWrapper{})).isFailure());
    QCOMPARE(runTask(storage_.getPairingData()), std::nullopt);
    QCOMPARE(runTask(storage_.getToken()), std::nullopt);
    QVERIFY(runTask(api.initializeDisplay()).data);
    QCOMPARE(server_.requests().size(), 1);
    QCOMPARE(server_.requests().first().method, QByteArray("POST"));
  }

  // Each map of a panel answer lists its texts against the alphabet, and the visitor's language is in
  // none of them: the first text the server sent shows, by every operation that brings a panel.
  void localizedTextsKeepTheOrderOfTheAnswer_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::newRow("load") << QByteArray("GET") << QStringLiteral("/api/v1/display-panels/panel-1");
    QTest::newRow("registration") << QByteArray("POST") << QStringLiteral("/api/v1/display-panels");
    QTest::newRow("change") << QByteArray("PATCH") << QStringLiteral("/api/v1/display-panels/panel-1");
  }

  void localizedTextsKeepTheOrderOfTheAnswer() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    const DisplayPanel registered = registeredPanel();
    // In each map the first key is not the first in the alphabet, for example "uk" before "hu". A
    // decoder that sorts the keys would show "Koszonjuk" and fail.
    const QList<std::pair<QString, QByteArray>> maps{
        {"title_i18n", "{\"en\": \"Book a room\", \"de\": \"Raum buchen\"}"},
        {"subtitle_i18n", "{\"tr\": \"Oda ayirtin\", \"de\": \"Hier buchen\", \"en\": \"Book here\"}"},
        {"success_message_i18n", "{\"uk\": \"Dyakuyemo\", \"hu\": \"Koszonjuk\"}"},
        {"closed_message_i18n", "{\"it\": \"Chiuso\", \"es\": \"Cerrado\"}"},
    };
    // Written as the server writes it: each map in its own order, where QJsonDocument would sort it.
    QJsonObject flat = *platform_->panel;
    // QJsonObject sorts its keys, so the maps cannot be put in directly. Each is inserted as a
    // marker text such as "@title_i18n" and replaced in the serialised bytes. The replacement
    // takes the quotes as well, so an object stands where the text stood, and the @ keeps the
    // member's own key from matching.
    for (const auto& [key, text] : maps) {
      flat.insert(key, u'@' + key);
    }
    QByteArray text = QJsonDocument(jsonApiDocument(flat)).toJson(QJsonDocument::Compact);
    for (const auto& [key, map] : maps) {
      text.replace("\"@" + key.toUtf8() + '"', map);
    }
    server_.enqueue(method, path, FakeAnswer::raw(200, text, "application/vnd.api+json"));
    // registeredPanel left a pairing behind. With it, initializeDisplay would load by GET and the
    // answer queued for POST would not be used.
    if (method == "POST") {
      QVERIFY(!runTask(storage_.deleteAll()).isFailure());
    }

    JsonApiClient api = client();
    // Load and registration are the same call; what is in storage decides between them. The method
    // check below makes sure that the intended one ran.
    const Result<DisplayPanel> answered = method == "PATCH"
                                              ? runTask(api.updateDisplay(registered, {.name = "Hall"}))
                                              : runTask(api.initializeDisplay());
    QVERIFY2(answered.data, qPrintable(answered.errors().value(0).toString()));
    QCOMPARE(server_.requests().last().method, method);
    const QString french = QStringLiteral("fr");
    QCOMPARE(answered.data->titleLoc.valueOrFirst(french), std::optional<QString>("Book a room"));
    QCOMPARE(answered.data->subtitleLoc.valueOrFirst(french), std::optional<QString>("Oda ayirtin"));
    QCOMPARE(answered.data->successLoc.valueOrFirst(french), std::optional<QString>("Dyakuyemo"));
    QCOMPARE(answered.data->closedMessageLoc.valueOrFirst(french), std::optional<QString>("Chiuso"));
    // A language that is present wins over the first text: "de" comes second in this map.
    QCOMPARE(answered.data->titleLoc.valueOrFirst(QStringLiteral("de")),
             std::optional<QString>("Raum buchen"));
  }

  void resetForgetsTokenAndPairing() {
    registeredPanel();
    JsonApiClient api = client();
    QVERIFY(!runTask(api.resetData()).isFailure());
    QCOMPARE(runTask(storage_.getPairingData()), std::nullopt);
    QCOMPARE(runTask(storage_.getToken()), std::nullopt);
    // A reset is local: the server is not told.
    QVERIFY(server_.requests().isEmpty());
  }

  // Members of DisplayChanges that a row leaves unset must not appear among the attributes, not
  // even as null. Each row therefore lists the complete attributes expected.
  void aChangeSendsOnlyWhatIsGiven_data() {
    QTest::addColumn<DisplayChanges>("changes");
    QTest::addColumn<bool>("withDevice");
    QTest::addColumn<QJsonObject>("attributes");
    QTest::newRow("name") << DisplayChanges{.name = "Hall"} << true << QJsonObject{{"name", "Hall"}};
    // Times are padded and get seconds: 8 and 5 become "08:05:00".
    QTest::newRow("hours and position")
        << DisplayChanges{.activeFrom = TimeOfDay{8, 5},
                          .activeTo = TimeOfDay{17, 0},
                          .position = DisplayScannerPosition::topCenter}
        << true
        << QJsonObject{
               {"active_from", "08:05:00"}, {"active_to", "17:00:00"}, {"scanner_position", "top-center"}};
    // The settings code has no attribute of its own but travels inside device_info. With no device
    // data on the panel, it is the only member there.
    QTest::newRow("code without device")
        << DisplayChanges{.settingsCode = "1234"} << false
        << QJsonObject{{"device_info", QJsonObject{{"settingsCode", "1234"}}}};
  }

  void aChangeSendsOnlyWhatIsGiven() {
    QFETCH(DisplayChanges, changes);
    QFETCH(bool, withDevice);
    QFETCH(QJsonObject, attributes);
    DisplayPanel panel = registeredPanel();
    if (!withDevice) {
      // Changes the test's copy only; the server's panel keeps its device data.
      panel.deviceInfo.reset();
    }
    JsonApiClient api = client();
    const auto changed = runTask(api.updateDisplay(panel, changes));
    QVERIFY2(changed.data, qPrintable(changed.errors().value(0).toString()));
    const RecordedRequest request = server_.requests().constLast();
    QCOMPARE(request.method, QByteArray("PATCH"));
    QCOMPARE(request.path, QStringLiteral("/api/v1/display-panels/panel-1"));
    QCOMPARE(request.query, (Query{{"include", kPanelInclude}, {"secret", "secret-1"}}));
    QVERIFY(!request.hasHeader("Authorization"));
    // The body is compared as a whole, so an extra attribute would fail, and the empty
    // "relationships" and "meta" objects are part of what has to be sent.
    QCOMPARE(request.json().object(), (QJsonObject{{"data", QJsonObject{{"id", "panel-1"},
                                                                        {"type", "display-panels"},
                                                                        {"relationships", QJsonObject{}},
                                                                        {"attributes", attributes}}},
                                                   {"meta", QJsonObject{}}}));
  }

  void theBatteryReportUsesThePanelId() {
    DisplayPanel panel = registeredPanel();
    // Storage gets an id that differs from the panel's, so the path below tells which of the two
    // the client used. The secret is kept as the server issued it.
    pair(QStringLiteral("stored-uuid"), QStringLiteral("secret-1"));
    JsonApiClient api = client();
    // The operation takes a function that may yield a panel, not the panel itself.
    const auto reported = runTask(api.updateDeviceBatteryLevel([panel] { return std::optional(panel); }));
    QVERIFY(!reported.isFailure());
    const RecordedRequest request = server_.requests().constLast();
    QCOMPARE(request.path, QStringLiteral("/api/v1/display-panels/panel-1"));
    QCOMPARE(request.query, (Query{{"secret", "secret-1"}}));
    QVERIFY(!request.hasHeader("Authorization"));
    const QJsonObject data = request.json().object().value("data").toObject();
    // keys() returns sorted names, so this is the full set of members whatever order they were
    // written in. Unlike a change of the panel, the report carries no "relationships".
    QCOMPARE(data.keys(), (QStringList{"attributes", "id", "type"}));
    QCOMPARE(data.value("attributes").toObject().keys(), QStringList{"device_info"});
  }

  void theHealthCheckAsksThePingAddress() {
    JsonApiClient api = client();
    // A successful ping has neither data nor errors. Its address lies outside /api/v1.
    QCOMPARE(runTask(api.pingDataHostRegion()), JsonApiClient::NoData::none());
    QCOMPARE(server_.requests().constLast().path, QStringLiteral("/ping"));
  }

  // One row for each kind of request, with the exact method, path, query and body. Queries are
  // lists of pairs, so both the order and repeated keys such as filter[ids][] count. The rows hold
  // the operation as a function, since the arguments differ from one to the next.
  void everyOperationSendsWhatTheServerExpects_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Query>("query");
    QTest::addColumn<QJsonValue>("body");
    const QJsonValue none;
    // "a" stands twice on purpose: services are sent as counts per id, so this list becomes
    // service_id[a]=2 and service_id[b]=1.
    const QStringList abA{"a", "b", "a"};
    // The odd seconds show where a time is cut. As date_time for the end dates it is sent as
    // 10:07:00, while a booking in the cart keeps 10:07:42.500.
    const DateTime start = at("2026-12-16T10:07:42.5+01:00");
    const DateTime end = at("2026-12-16T11:00:00+01:00");
    const QString zone = "Europe/Berlin";

    QTest::newRow("fetchResourcesByIds") << Operation([](JsonApiClient& c) {
      runTask(c.fetchResourcesByIds({"12", "13"}));
    }) << QByteArray("GET") << "/api/v1/resources"
                                         << Query{{"include", "services,services.group,category"},
                                                  {"filter[ids][]", "12"},
                                                  {"filter[ids][]", "13"},
                                                  {"filter[exclude_child_resources]", "0"}}
                                         << none;
    QTest::newRow("fetchStartDates") << Operation([abA, zone](JsonApiClient& c) {
      runTask(c.fetchStartDates("12", abA, zone));
    }) << QByteArray("GET") << "/api/v1/intervals/start"
                                     << Query{{"timezone", zone},
                                              {"resource_id", "12"},
                                              {"date", today()},
                                              {"service_id[a]", "2"},
                                              {"service_id[b]", "1"}}
                                     << none;
    QTest::newRow("fetchEndDates") << Operation([abA, zone, start](JsonApiClient& c) {
      runTask(c.fetchEndDates("12", abA, start, zone));
    }) << QByteArray("GET") << "/api/v1/intervals/end"
                                   << Query{{"timezone", zone},
                                            {"resource_id", "12"},
                                            {"date_time", "2026-12-16T10:07:00+01:00"},
                                            {"service_id[a]", "2"},
                                            {"service_id[b]", "1"}}
                                   << none;
    // Starts with "b" to show that the counts follow first appearance and not the alphabet: b=2
    // comes before a=1.
    QTest::newRow("fetchServiceConfiguration") << Operation([abA, zone](JsonApiClient& c) {
      runTask(c.fetchServiceConfiguration("12", {"b", "a", "b"}, zone));
    }) << QByteArray("GET") << "/api/v1/service-configuration"
                                               << Query{{"include", "services,main_service"},
                                                        {"timezone", zone},
                                                        {"resource_id", "12"},
                                                        {"service_id[b]", "2"},
                                                        {"service_id[a]", "1"}}
                                               << none;
    // Here the counts are one JSON object under "service_id", where the GET requests spread them
    // over bracketed query keys.
    QTest::newRow("submitBookingToCart")
        << Operation([abA, zone, start, end](JsonApiClient& c) {
             runTask(c.submitBookingToCart("12", start, end, abA, zone));
           })
        << QByteArray("POST") << "/api/v1/order/bookings" << Query{{"include", "bookings"}}
        << QJsonValue(QJsonObject{{"timezone", zone},
                                  {"resource_id", "12"},
                                  {"service_id", QJsonObject{{"a", 2}, {"b", 1}}},
                                  {"start_date", "2026-12-16T10:07:42.500+01:00"},
                                  {"end_date", "2026-12-16T11:00:00+01:00"}});
    // Both times are converted to the zone passed in. The end, 11:00+01:00, becomes 10:00+00:00 in
    // London in December and so falls on the same moment as the start. The zone itself is not
    // sent.
    QTest::newRow("makeInstantBooking") << Operation([zone, end](JsonApiClient& c) {
      runTask(c.makeInstantBooking("12", {"7"}, at("2026-12-16T10:00:00Z"), end, "Europe/London"));
    }) << QByteArray("POST") << "/api/v1/bookings/instant"
                                        << Query{}
                                        << QJsonValue(QJsonObject{{"resource_id", "12"},
                                                                  {"service_id", QJsonObject{{"7", 1}}},
                                                                  {"start_date", "2026-12-16T10:00:00+00:00"},
                                                                  {"end_date", "2026-12-16T10:00:00+00:00"}});
    QTest::newRow("deleteBookingFromOrder")
        << Operation([](JsonApiClient& c) { runTask(c.deleteBookingFromOrder("42", anOrder())); })
        << QByteArray("DELETE") << "/api/v1/order/bookings/42"
        << Query{{"include", "bookings"}, {"oat", "oat-5ecret"}, {"oid", "o1"}} << none;
    QTest::newRow("fetchCheckoutForm")
        << Operation([](JsonApiClient& c) { runTask(c.fetchCheckoutForm(anOrder())); }) << QByteArray("GET")
        << "/api/ui/checkout-form" << Query{{"oat", "oat-5ecret"}, {"oid", "o1"}} << none;
    // The form values are the body as they stand, without the "data" envelope that panels and
    // scans use.
    QTest::newRow("postOrder") << Operation([](JsonApiClient& c) {
      runTask(c.postOrder(anOrder(), {{"host", QJsonObject{{"id", "u-1"}}}}));
    }) << QByteArray("POST") << "/api/v1/order"
                               << Query{{"include", "bookings.order"}, {"oat", "oat-5ecret"}, {"oid", "o1"}}
                               << QJsonValue(QJsonObject{{"host", QJsonObject{{"id", "u-1"}}}});
    // The address is a complete one with a query of its own: page=1 must survive and q be added
    // after it. The & inside the search text must arrive as part of the value and not start a new
    // entry.
    QTest::newRow("fetchCheckoutOptions") << Operation([this](JsonApiClient& c) {
      runTask(c.fetchCheckoutOptions(
          QStringLiteral("https://b.%1/options/hosts?page=1").arg(server_.authority()), "Ada & co"));
    }) << QByteArray("GET") << "/options/hosts"
                                          << Query{{"page", "1"}, {"q", "Ada & co"}} << none;
    QTest::newRow("fetchLegalDocument")
        << Operation([](JsonApiClient& c) { runTask(c.fetchLegalDocument("terms")); }) << QByteArray("GET")
        << "/api/v1/legal-documents/terms" << Query{} << none;
    QTest::newRow("fetchBookingById")
        << Operation([](JsonApiClient& c) { runTask(c.fetchBookingById("42")); }) << QByteArray("GET")
        << "/api/v1/bookings/42" << Query{{"include", "queue_ticket,resource"}} << none;
    QTest::newRow("checkIn") << Operation([](JsonApiClient& c) { runTask(c.checkIn("42")); })
                             << QByteArray("POST") << "/api/v1/bookings/42/check-in" << Query{}
                             << QJsonValue(QJsonObject{});
    // Both ends of the date filter are today. The + in the address must reach the server as a plus
    // sign and not as a space.
    QTest::newRow("fetchBookingByEmail")
        << Operation([](JsonApiClient& c) {
             runTask(c.fetchBookingByEmail("a+b@x.test", QStringList{"12"}, true));
           })
        << QByteArray("GET") << "/api/v1/bookings"
        << Query{{"include", "resource"},         {"filter[email]", "a+b@x.test"},
                 {"filter[start_date]", today()}, {"filter[end_date]", today()},
                 {"filter[status]", "accepted"},  {"filter[resources][]", "12"}}
        << none;
    // Without a resource list the filter is left out altogether, not sent empty. The direction,
    // false here and true above, makes no difference to the query; it only matters when a booking
    // is chosen from the answer.
    QTest::newRow("fetchBookingByEmail without resources") << Operation([](JsonApiClient& c) {
      runTask(c.fetchBookingByEmail("a@x.test", std::nullopt, false));
    }) << QByteArray("GET") << "/api/v1/bookings"
                                                           << Query{{"include", "resource"},
                                                                    {"filter[email]", "a@x.test"},
                                                                    {"filter[start_date]", today()},
                                                                    {"filter[end_date]", today()},
                                                                    {"filter[status]", "accepted"}}
                                                           << none;
    // The false passed by the scan rows becomes "check_out", and it is expected twice: in this
    // body and in the query.
    const QJsonValue scanBody =
        QJsonObject{{"data", QJsonObject{{"type", "scans"},
                                         {"attributes", QJsonObject{{"scan_type", "check_out"}}},
                                         {"relationships", QJsonObject{}},
                                         {"meta", QJsonObject{}}}}};
    const QString scanInclude =
        "scanner,scannable.resource.category,scannable.resource.parent,scannable.service";
    QTest::newRow("verifyScanAndCheckIn") << Operation([](JsonApiClient& c) {
      runTask(c.verifyScanAndCheckIn("!TIX8f3a", QStringList{"12", "13"}, false));
    }) << QByteArray("POST") << "/api/v1/scans"
                                          << Query{{"include", scanInclude},
                                                   {"code", "!TIX8f3a"},
                                                   {"allowed_resources[]", "12"},
                                                   {"allowed_resources[]", "13"},
                                                   {"scan_type", "check_out"}}
                                          << scanBody;
    QTest::newRow("verifyScanAndCheckIn without resources")
        << Operation(
               [](JsonApiClient& c) { runTask(c.verifyScanAndCheckIn("!TIX8f3a", std::nullopt, false)); })
        << QByteArray("POST") << "/api/v1/scans"
        << Query{{"include", scanInclude}, {"code", "!TIX8f3a"}, {"scan_type", "check_out"}} << scanBody;
    // The same kind of code goes out under two names: "identifier" when the server is to find out
    // what it stands for, "code" when a customer is expected.
    QTest::newRow("resolveModel") << Operation([](JsonApiClient& c) { runTask(c.resolveModel("CUS!77")); })
                                  << QByteArray("GET") << "/api/v1/model-identifiers/find"
                                  << Query{{"identifier", "CUS!77"}} << none;
    QTest::newRow("resolveCustomer") << Operation([](JsonApiClient& c) {
      runTask(c.resolveCustomer("CUS!77"));
    }) << QByteArray("GET") << "/api/v1/customers/resolve-code"
                                     << Query{{"code", "CUS!77"}} << none;
    // This covers only the request for the file's address; the download that follows has its own
    // test.
    QTest::newRow("fetchPdfDocument")
        << Operation([](JsonApiClient& c) { runTask(c.fetchPdfDocument("42", "tpl")); }) << QByteArray("GET")
        << "/api/v1/bookings/42/generate-file/tpl" << Query{} << none;
  }

  void everyOperationSendsWhatTheServerExpects() {
    QFETCH(Operation, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(Query, query);
    QFETCH(QJsonValue, body);
    JsonApiClient api = client();
    operation(api);
    QVERIFY(!server_.requests().isEmpty());
    // The first request and not the last, since fetching a PDF sends a second one for the file
    // itself.
    const RecordedRequest request = server_.requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, path);
    QCOMPARE(request.query, query);
    if (body.isUndefined()) {
      QVERIFY2(request.body.isEmpty(), request.body);
    } else {
      QCOMPARE(QJsonDocument::fromJson(request.body).object(), body.toObject());
    }
    QVERIFY(reported_.isEmpty());
  }

  void theAvailabilityCoversTodayAndTomorrow() {
    JsonApiClient api = client();
    const auto periods = runTask(api.fetchAvailabilityPeriods({"12"}));
    QVERIFY(periods.data);
    QCOMPARE(periods.data->value("12").size(), 2);
    const RecordedRequest request = server_.requests().constLast();
    QCOMPARE(request.queryValues("r[]"), QStringList{"12"});
    const QDateTime from =
        QDateTime::fromString(request.queryValues("start_date").value(0), Qt::ISODateWithMs);
    const QDateTime to = QDateTime::fromString(request.queryValues("end_date").value(0), Qt::ISODateWithMs);
    QCOMPARE(from.toLocalTime().date(), QDate::currentDate());
    QCOMPARE(from.toLocalTime().time().second(), 0);
    // Two days less one second: 2 * 86400 - 1 = 172799.
    QCOMPARE(from.secsTo(to), 172799);
    QVERIFY(!request.queryValues("timezone").value(0).isEmpty());
  }

  // The table above ignores what the operations return; this test looks at one telling value per
  // answer instead. An empty report list at the end shows that none of the answers failed to
  // decode.
  void theOperationsDecodeThePlatformsAnswers() {
    JsonApiClient api = client();
    QCOMPARE(runTask(api.fetchResourcesByIds({"12"})).data->size(), 1);
    QVERIFY(runTask(api.fetchStartDates("12", {"7"})).data);
    QCOMPARE(runTask(api.fetchServiceConfiguration("12", {"4"})).data->maxDuration, 240);
    QCOMPARE(
        runTask(api.submitBookingToCart("12", at("2026-12-16T10:00:00Z"), at("2026-12-16T11:00:00Z"), {"7"}))
            .data->id,
        QStringLiteral("o1"));
    QCOMPARE(runTask(api.deleteBookingFromOrder("42", anOrder())).data->bookings, QList<BookingOrder>{});
    QVERIFY(runTask(api.fetchCheckoutForm(anOrder())).data);
    QCOMPARE(runTask(api.postOrder(anOrder(), {})).data->data.size(), 1);
    QCOMPARE(runTask(api.fetchLegalDocument("terms")).data,
             std::optional<QString>("<p>Terms of the visit</p>"));
    QCOMPARE(runTask(api.fetchBookingById("42")).data->queueTicket->number, QStringLiteral("A17"));
    QVERIFY(runTask(api.checkIn("42")).data->checkInDate);
    const auto model = runTask(api.resolveModel("42"));
    // The bare number 42 resolves to a booking. The result is a variant, so the alternative it
    // holds is checked along with its presence.
    QVERIFY(model.data && std::holds_alternative<BookingModelResponse>(*model.data));
    QCOMPARE(runTask(api.resolveCustomer("CUS!1")).data->email, std::optional<QString>("ada@example.com"));
    QVERIFY(reported_.isEmpty());
  }

  void optionListsGetNoTokenAndMustBeHttps() {
    // Stored first so that the missing header means something: the client has a token and still
    // does not send it to an address that came from outside.
    QVERIFY(!runTask(storage_.setToken("t0ken")).isFailure());
    JsonApiClient api = client();
    const auto options = runTask(api.fetchCheckoutOptions(
        QStringLiteral("https://app.%1/options/hosts").arg(server_.authority()), "a"));
    QCOMPARE(options.data->size(), 2);
    QVERIFY(!server_.requests().constLast().hasHeader("Authorization"));
    server_.clearRequests();
    const auto plainHttp = runTask(
        api.fetchCheckoutOptions(QStringLiteral("http://b.%1/options/hosts").arg(server_.authority()), "a"));
    // The only difference is the scheme. The refusal comes before sending, as a general error, and
    // the server records no request.
    QCOMPARE(plainHttp.errors().first().type, std::optional(ErrorType::generalError));
    QVERIFY(server_.requests().isEmpty());
  }

  void theBookingByEmailFitsTheDirection_data() {
    QTest::addColumn<QJsonArray>("bookings");
    QTest::addColumn<bool>("isCheckIn");
    QTest::addColumn<QString>("chosen");
    // Taken from the current time so that the rows do not age: one booking ends in an hour, the
    // other ended a minute ago.
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(3600);
    const QDateTime ended = QDateTime::currentDateTimeUtc().addSecs(-60);
    // The first has ended and the second is already checked in, which leaves the third although it
    // stands last.
    QTest::newRow("check-in: the open one not yet checked in")
        << QJsonArray{bookingFor("1", ended, false, false), bookingFor("2", later, true, false),
                      bookingFor("3", later, false, false)}
        << true << "3";
    // The first is already checked out and the second has ended, so again only the third fits.
    QTest::newRow("check-out: the open one checked in and not out")
        << QJsonArray{bookingFor("1", later, true, true), bookingFor("2", ended, true, false),
                      bookingFor("3", later, true, false)}
        << false << "3";
    // When no booking fits, the first is returned and not nothing; the caller still learns that a
    // booking exists.
    QTest::newRow("check-out without check-in: the first")
        << QJsonArray{bookingFor("1", later, false, false)} << false << "1";
    QTest::newRow("only ended bookings: the first")
        << QJsonArray{bookingFor("1", ended, false, false), bookingFor("2", ended, false, false)} << true
        << "1";
    // An empty answer is a success without data. The empty text in the last column stands for
    // that.
    QTest::newRow("no booking") << QJsonArray{} << true << "";
  }

  void theBookingByEmailFitsTheDirection() {
    QFETCH(QJsonArray, bookings);
    QFETCH(bool, isCheckIn);
    QFETCH(QString, chosen);
    // Must be set on the platform that init has just built for this row.
    platform_->bookings = bookings;
    JsonApiClient api = client();
    const auto found = runTask(api.fetchBookingByEmail("ada@example.com", std::nullopt, isCheckIn));
    QVERIFY(!found.isFailure());
    QCOMPARE(found.data ? found.data->id : QString(), chosen);
  }

  // An empty id would shorten the path and make it address something else: /bookings/ followed by
  // nothing is the list of bookings. Such calls must therefore end before a request is made.
  void anEmptyIdIsRefusedBeforeSending_data() {
    QTest::addColumn<AnyOperation>("operation");
    QTest::addColumn<QString>("pairedUuid");
    DisplayPanel panel =
        DisplayPanel::fromJson(loadJsonFixture("core/domain/display_panel/fixtures/panel.json"));
    panel.id.clear();
    // A null string means that no pairing is stored. It differs from the empty string in the last
    // row, which stores a pairing whose id is empty.
    const QString unpaired;
    QTest::newRow("fetchBookingById")
        << AnyOperation([](JsonApiClient& c) { return outcomeOf(runTask(c.fetchBookingById(""))); })
        << unpaired;
    QTest::newRow("checkIn") << AnyOperation([](JsonApiClient& c) {
      return outcomeOf(runTask(c.checkIn("")));
    }) << unpaired;
    QTest::newRow("fetchPdfDocument, booking")
        << AnyOperation([](JsonApiClient& c) { return outcomeOf(runTask(c.fetchPdfDocument("", "7"))); })
        << unpaired;
    // The path holds two ids and each is checked by itself: here the booking is given and only the
    // template is empty.
    QTest::newRow("fetchPdfDocument, template")
        << AnyOperation([](JsonApiClient& c) { return outcomeOf(runTask(c.fetchPdfDocument("12", ""))); })
        << unpaired;
    QTest::newRow("deleteBookingFromOrder") << AnyOperation([](JsonApiClient& c) {
      return outcomeOf(runTask(c.deleteBookingFromOrder("", anOrder())));
    }) << unpaired;
    QTest::newRow("fetchLegalDocument")
        << AnyOperation([](JsonApiClient& c) { return outcomeOf(runTask(c.fetchLegalDocument(""))); })
        << unpaired;
    QTest::newRow("updateDeviceBatteryLevel") << AnyOperation([panel](JsonApiClient& c) {
      return outcomeOf(runTask(c.updateDeviceBatteryLevel([panel] { return std::optional(panel); })));
    }) << unpaired;
    QTest::newRow("updateDisplay") << AnyOperation([panel](JsonApiClient& c) {
      return outcomeOf(runTask(c.updateDisplay(panel, {.name = "Lobby"})));
    }) << unpaired;
    // The id comes from storage here and not from an argument. A pairing with an empty id is an
    // error; it does not lead to a new registration.
    QTest::newRow("initializeDisplay, paired without id")
        << AnyOperation([](JsonApiClient& c) { return outcomeOf(runTask(c.initializeDisplay())); })
        << QString("");
  }

  void anEmptyIdIsRefusedBeforeSending() {
    QFETCH(AnyOperation, operation);
    QFETCH(QString, pairedUuid);
    // Must ask isNull and not isEmpty, or the row with the empty stored id would run without a
    // pairing.
    if (!pairedUuid.isNull()) {
      pair(pairedUuid, "s3cret");
    }
    JsonApiClient api = client();
    // Has to come before the operation. It also demands the warning: QtTest fails a test whose
    // ignored message never appears.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Refused \\w+ .* before sending: an id in it is empty$"));
    QCOMPARE(operation(api), Outcome(false, {ErrorModel::local(ErrorType::generalError)}));
    QVERIFY(server_.requests().isEmpty());
    // A refusal is not reported as an exception; the warning is its only trace beside the returned
    // error.
    QVERIFY(reported_.isEmpty());
  }

  // The answers are well-formed JSON:API documents that fail one step later, when a model is built
  // from them: a member is missing, has the wrong type or holds an unknown value.
  void anAnswerThatDoesNotDecodeIsOneReportedGeneralError_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<FailingOperation>("operation");
    QJsonObject scan = loadJsonFixture("core/domain/scan/fixtures/scan.json");
    const FailingOperation scanning([](JsonApiClient& c) {
      return runTask(c.verifyScanAndCheckIn("!TIX1", std::nullopt, true)).errors();
    });
    scan.remove("scannable");
    QTest::newRow("scan without scannable")
        << QByteArray("POST") << "/api/v1/scans" << jsonApiDocument(scan) << scanning;
    // Loaded again because the row above removed a member from the object.
    scan = withMember(loadJsonFixture("core/domain/scan/fixtures/scan.json"), "status", "teleported");
    QTest::newRow("scan with an unknown status")
        << QByteArray("POST") << "/api/v1/scans" << jsonApiDocument(scan) << scanning;
    // Registration is the operation that writes pairing and token, so this row is the one where a
    // half-understood answer could leave something in storage.
    QTest::newRow("registered panel without secret")
        << QByteArray("POST") << "/api/v1/display-panels"
        << jsonApiDocument(loadJsonFixture("core/domain/display_panel/fixtures/missing_secret.json"))
        << FailingOperation([](JsonApiClient& c) { return runTask(c.initializeDisplay()).errors(); });
    QTest::newRow("legal document without text")
        << QByteArray("GET") << "/api/v1/legal-documents/terms"
        << jsonApiDocument(QJsonObject{{"type", "legal-documents"}, {"id", "terms"}, {"content", 7}})
        << FailingOperation([](JsonApiClient& c) { return runTask(c.fetchLegalDocument("terms")).errors(); });
    // Only the fixture's "data" is wrapped again, so its "meta" is lost on the way.
    QTest::newRow("service configuration without meta")
        << QByteArray("GET") << "/api/v1/service-configuration"
        << jsonApiDocument(
               loadJsonFixture("core/domain/service_configuration/fixtures/service_configuration.json")
                   .value("data"))
        << FailingOperation(
               [](JsonApiClient& c) { return runTask(c.fetchServiceConfiguration("12", {"4"})).errors(); });
  }

  void anAnswerThatDoesNotDecodeIsOneReportedGeneralError() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, answer);
    QFETCH(FailingOperation, operation);
    server_.enqueue(method, path, FakeAnswer::json(answer));
    JsonApiClient api = client();
    // Exactly one general error reaches the caller, whatever the decoder stumbled over; the
    // details go to the report counted below.
    QCOMPARE(operation(api), QList<ErrorModel>{ErrorModel::local(ErrorType::generalError)});
    QCOMPARE(reported_.size(), 1);
    // Nothing of an answer that was not understood is kept.
    QCOMPARE(runTask(storage_.getPairingData()), std::nullopt);
    QCOMPARE(runTask(storage_.getToken()), std::nullopt);
  }

  // The second column says whether a success with nothing in it is a valid result of the
  // operation. Where it is not, the same empty answer must become a general error, so that a
  // caller never sees a result with neither data nor error.
  void aSuccessWithoutBodyIsAnErrorWhereDataIsOwed_data() {
    QTest::addColumn<AnyOperation>("operation");
    QTest::addColumn<bool>("mayHoldNothing");
    const DateTime start = at("2026-12-16T10:00:00+01:00");
    const DateTime end = at("2026-12-16T11:00:00+01:00");
    const DisplayPanel panel =
        DisplayPanel::fromJson(loadJsonFixture("core/domain/display_panel/fixtures/panel.json"));
    // Taking the operation as an AnyOperation parameter converts each lambda to the column's exact
    // type, which the table requires.
    const auto row = [](const char* name, bool mayHoldNothing, AnyOperation operation) {
      QTest::newRow(name) << std::move(operation) << mayHoldNothing;
    };
    row("initializeDisplay", false,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.initializeDisplay())); });
    row("updateDisplay", false,
        [panel](JsonApiClient& c) { return outcomeOf(runTask(c.updateDisplay(panel, {.name = "Hall"}))); });
    row("updateDeviceBatteryLevel", true, [panel](JsonApiClient& c) {
      return outcomeOf(runTask(c.updateDeviceBatteryLevel([panel] { return std::optional(panel); })));
    });
    row("pingDataHostRegion", true,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.pingDataHostRegion())); });
    row("fetchResourcesByIds", false,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.fetchResourcesByIds({"12"}))); });
    row("fetchAvailabilityPeriods", false,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.fetchAvailabilityPeriods({"12"}))); });
    row("fetchStartDates", false,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.fetchStartDates("12", {"4"}))); });
    row("fetchEndDates", false,
        [start](JsonApiClient& c) { return outcomeOf(runTask(c.fetchEndDates("12", {"4"}, start))); });
    row("fetchServiceConfiguration", false,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.fetchServiceConfiguration("12", {"4"}))); });
    // An order may come back empty from the cart operations, but an instant booking owes its
    // booking, as the next row shows.
    row("submitBookingToCart", true, [start, end](JsonApiClient& c) {
      return outcomeOf(runTask(c.submitBookingToCart("12", start, end, {"4"})));
    });
    row("makeInstantBooking", false, [start, end](JsonApiClient& c) {
      return outcomeOf(runTask(c.makeInstantBooking("12", {"4"}, start, end)));
    });
    row("deleteBookingFromOrder", true,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.deleteBookingFromOrder("42", anOrder()))); });
    row("fetchCheckoutForm", false,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.fetchCheckoutForm(anOrder()))); });
    row("postOrder", false, [](JsonApiClient& c) { return outcomeOf(runTask(c.postOrder(anOrder(), {}))); });
    // The address is passed in and not derived from the environment, so it has to name bare_
    // explicitly to get the scripted answer.
    row("fetchCheckoutOptions", false, [this](JsonApiClient& c) {
      const QString address = QStringLiteral("https://b.%1/options/hosts").arg(bare_.authority());
      return outcomeOf(runTask(c.fetchCheckoutOptions(address, "Ada")));
    });
    row("fetchLegalDocument", false,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.fetchLegalDocument("terms"))); });
    row("fetchBookingById", false,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.fetchBookingById("42"))); });
    row("checkIn", false, [](JsonApiClient& c) { return outcomeOf(runTask(c.checkIn("42"))); });
    row("fetchBookingByEmail", true, [](JsonApiClient& c) {
      return outcomeOf(runTask(c.fetchBookingByEmail("a@x.test", std::nullopt, true)));
    });
    row("verifyScanAndCheckIn", false, [](JsonApiClient& c) {
      return outcomeOf(runTask(c.verifyScanAndCheckIn("!TIX1", std::nullopt, true)));
    });
    row("resolveModel", true, [](JsonApiClient& c) { return outcomeOf(runTask(c.resolveModel("CUS!77"))); });
    row("resolveCustomer", false,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.resolveCustomer("CUS!77"))); });
    row("fetchPdfDocument", true,
        [](JsonApiClient& c) { return outcomeOf(runTask(c.fetchPdfDocument("42", "tpl"))); });
  }

  void aSuccessWithoutBodyIsAnErrorWhereDataIsOwed() {
    QFETCH(AnyOperation, operation);
    QFETCH(bool, mayHoldNothing);
    const Outcome expected{false, mayHoldNothing
                                      ? QList<ErrorModel>{}
                                      : QList<ErrorModel>{ErrorModel::local(ErrorType::generalError)}};
    // An empty success comes in two shapes, a 204 and a 200 that declares JSON but has no body.
    // Both must end the same way, so the operation runs once for each.
    for (const FakeAnswer& answer :
         {FakeAnswer::raw(204, {}, {}), FakeAnswer::raw(200, {}, "application/json")}) {
      // The row does not say which method its operation uses, so the answer is set for all four.
      for (const QByteArray method : {"GET", "POST", "PATCH", "DELETE"}) {
        bare_.setAnswer(method, "/*", answer);
      }
      JsonApiClient api(bareServices_.services(), quickRetrySettings());
      QCOMPARE(operation(api), expected);
    }
    // Nothing was wrong with what came; there is just nothing to decode.
    QCOMPARE(reported_.size(), 0);
  }

  void everyScanStatusComesBack_data() {
    QTest::addColumn<QString>("status");
    for (const char* status :
         {"valid", "invalid", "scanned", "unpaid", "too_early", "too_late", "resource_not_allowed"}) {
      // The status is also the row's name, so a failure names the value that was lost.
      QTest::newRow(status) << status;
    }
  }

  void everyScanStatusComesBack() {
    QFETCH(QString, status);
    platform_->scanStatus = status;
    JsonApiClient api = client();
    const auto result = runTask(api.verifyScanAndCheckIn("!TIX1", std::nullopt, true));
    QVERIFY(result.data);
    // The status is decoded and then written back as JSON. A value mapped to the wrong constant
    // would come back as a different text.
    QCOMPARE(toJsonValue(result.data->status), QJsonValue(status));
  }

  void theTicketLandsInTheFileCache() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/file_cache";
    // Removes files of earlier runs, so the one found below must come from this download.
    QDir(folder).removeRecursively();
    JsonApiClient api = client();
    const auto file = runTask(api.fetchPdfDocument("12", "7"));
    QVERIFY2(file.data, qPrintable(file.errors().value(0).toString()));
    // The name is made of booking and template id, "12" and "7", joined by an underscore.
    QCOMPARE(file.data->absoluteFilePath(), QDir(folder).absoluteFilePath("12_7"));
    QFile pdf(file.data->absoluteFilePath());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(pdf.readAll(), platform_->ticketPdf);
    QVERIFY(platform_->ticketPdf.startsWith("%PDF"));
    // The last request is for the file itself: the first answer only gave its address.
    QCOMPARE(server_.requests().constLast().path, QStringLiteral("/files/ticket.pdf"));
  }

  // The same ids are treated in two ways. In the file name, separators and leading dots are
  // dropped, so "../../evil" and "a/b" become "evil_ab" inside the cache folder. On the wire they
  // are kept whole but escaped, so each remains one path segment.
  void aServerIdCannotLeaveTheFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/file_cache";
    JsonApiClient api = client();
    const auto file = runTask(api.fetchPdfDocument("../../evil", "a/b"));
    QVERIFY(file.data);
    QCOMPARE(file.data->absolutePath(), QDir(folder).absolutePath());
    QCOMPARE(file.data->fileName(), QStringLiteral("evil_ab"));
    // rawPath is the path before decoding; a decoded one could not tell an escaped slash from a
    // real one.
    QCOMPARE(server_.requests().first().rawPath,
             QByteArray("/api/v1/bookings/..%2F..%2Fevil/generate-file/a%2Fb"));
  }

  void dotIdsStayInTheirSegmentOnTheWire() {
    JsonApiClient api = client();
    // An id made only of dots needs more than one round of escaping: %2E still counts as a dot
    // when dot segments are removed, so "." must go out as %252E.
    runTask(api.fetchPdfDocument("..", "."));
    QCOMPARE(server_.requests().first().rawPath,
             QByteArray("/api/v1/bookings/%252E%252E/generate-file/%252E"));
  }

  void aBrokenDownloadLeavesNoFile() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/file_cache/12_7";
    JsonApiClient api = client();
    // The first download succeeds so that a file is there. The broken second one must then remove
    // it too, leaving neither a partial file nor the old one under this name.
    QVERIFY(runTask(api.fetchPdfDocument("12", "7")).data);
    QVERIFY(QFile::exists(path));
    server_.setAnswer("GET", "/files/ticket.pdf", FakeAnswer::drop());
    const auto file = runTask(api.fetchPdfDocument("12", "7"));
    QVERIFY(file.isFailure());
    QVERIFY(!QFile::exists(path));
  }

  // The answer is a proper file resource that just has no address among its attributes. That gives
  // a success without data, and with no address to follow, the single request is the whole
  // exchange.
  void aTicketWithoutAddressIsNeitherFileNorError() {
    server_.enqueue(
        "GET", "/api/v1/bookings/12/generate-file/7",
        FakeAnswer::json(
            {{"data", QJsonObject{{"type", "files"}, {"id", "1"}, {"attributes", QJsonObject{}}}}}));
    JsonApiClient api = client();
    QCOMPARE(runTask(api.fetchPdfDocument("12", "7")), Result<QFileInfo>::none());
    QCOMPARE(server_.requests().size(), 1);
  }
};

// Unlike the tests of pure functions, this one needs an application object: the network classes
// deliver their results through its event loop.
QTEST_MAIN(ServerOperationsIntegrationTest)
#include "server_operations_integration_test.moc"
