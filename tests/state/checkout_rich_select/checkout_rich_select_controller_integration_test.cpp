/*
 * Drives a CheckoutRichSelectController against the test bed's server and checks which searches it
 * sends and which states it publishes. The server echoes the search text as the title of a single
 * option, so the list in a state tells which search filled it. makeController() collects the
 * published states in heard_, and searchedTexts() reads back the requests; together they show
 * whether a search was debounced, overtaken or cancelled. The bed and heard_ are shared by the
 * tests, so init() puts both back to a known start before each one.
 */
#include "state/checkout_rich_select/checkout_rich_select_controller.h"

#include "support/quick_http_settings.h"
#include "support/run_task.h"
#include "support/test_bed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Used both to build the address given to the controller and to look up its requests on the
// server, so the two cannot drift apart.
const QString kOptions = u"/options/hosts"_s;

// The debounce of the tests; the gaps between keystrokes keep the product's proportion to it.
constexpr std::chrono::milliseconds kDebounce = 150ms;
// Must stay clearly below kDebounce: a gap of 150 ms or more would let a search start between two
// keystrokes and break the burst test.
constexpr std::chrono::milliseconds kKeystrokeGap = 50ms;

// One option titled after the search text, so each answer shows which search it belongs to.
FakeAnswer optionsFor(const QString& q) {
  // The text "ada" becomes {"data": [{"value": "v-ada", "title": "ada"}]}; value and title differ
  // so that a mix-up of the two fields would show.
  const QJsonObject body{{u"data"_s, QJsonArray{QJsonObject{{u"value"_s, u"v-"_s + q}, {u"title"_s, q}}}}};
  return FakeAnswer::raw(200, QJsonDocument(body).toJson(), "application/json");
}

// A state without a list gives an empty result, the same as a state with an empty list.
QStringList titlesOf(const CheckoutRichSelectState& state) {
  QStringList titles;
  for (const CheckoutRichSelectItem& item : state.items.value_or(QList<CheckoutRichSelectItem>{})) {
    titles.append(item.title);
  }
  return titles;
}

} // namespace

class CheckoutRichSelectControllerIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  QList<CheckoutRichSelectState> heard_;

  // The options live on the form's own host, not the API's.
  QString optionsUrl() const { return u"https://app.%1%2"_s.arg(bed_.server().authority(), kOptions); }

  // The handler is connected before the controller is handed out, so heard_ also gets the loading
  // state of the first fetch.
  std::shared_ptr<CheckoutRichSelectController> makeController(const QString& url) {
    TimerDurations durations;
    durations.optionSearchDebounce = kDebounce;
    auto controller = std::make_shared<CheckoutRichSelectController>(bed_.services().services(),
                                                                     quickRetrySettings(), url, durations);
    connect(controller.get(), &CheckoutRichSelectController::stateChanged, this,
            [this](const CheckoutRichSelectState&, const CheckoutRichSelectState& current) {
              heard_.append(current);
            });
    return controller;
  }

  // The search "slow" answers only after the given wait, every other one at once.
  void answerSlowSearchAfter(std::chrono::milliseconds wait) {
    // The wait is captured by value because the handler is called long after this function has
    // returned.
    bed_.server().setHandler("GET", kOptions, [wait](const RecordedRequest& request) {
      const QString q = request.queryValues(u"q"_s).value(0);
      return q == u"slow"_s ? optionsFor(q).after(wait) : optionsFor(q);
    });
  }

  // The texts come in the order of the recorded requests, and a request without a "q" parameter
  // counts as an empty text.
  QStringList searchedTexts() const {
    QStringList texts;
    for (const RecordedRequest& request : bed_.server().requestsTo("GET", kOptions)) {
      texts.append(request.queryValues(u"q"_s).value(0));
    }
    return texts;
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    // Gives each test the echoing handler with no delay; a test that needs a slow answer sets the
    // handler again itself.
    answerSlowSearchAfter(0ms);
    bed_.server().clearRequests();
    heard_.clear();
  }

  void loadsTheOptionsFromTheFormsAddressWithoutTheToken() {
    auto controller = makeController(optionsUrl());
    runTask(controller->fetchOptions(u"ada"_s));

    QCOMPARE(searchedTexts(), QStringList{u"ada"_s});
    // The options are served from another host than the API, so the visitor's token must not be
    // sent along.
    QVERIFY(!bed_.server().requestsTo("GET", kOptions)[0].hasHeader("authorization"));
    QCOMPARE(controller->state(), CheckoutRichSelectState::success(QList{CheckoutRichSelectItem{
                                      u"v-ada"_s, u"ada"_s, std::nullopt, std::nullopt, std::nullopt}}));
    // The signals may be delivered after the task has ended, so the count is polled: one loading
    // state, then the success.
    QTRY_COMPARE(heard_.size(), 2);
    QCOMPARE(heard_[0], CheckoutRichSelectState::loading(std::nullopt));
  }

  void aFailedSearchKeepsTheListShown() {
    auto controller = makeController(optionsUrl());
    runTask(controller->fetchOptions(u"ada"_s));
    // The queued refusal is used for the next request in place of the handler, so "ada" is
    // answered normally and "grace" fails.
    bed_.server().enqueue("GET", kOptions,
                          FakeAnswer::errors(422, {QJsonObject{{u"title"_s, u"No such list"_s}}}));

    runTask(controller->fetchOptions(u"grace"_s));
    QCOMPARE(controller->state().status, StateStatus::failure);
    // The failure carries its errors next to the list of the earlier search, so the visitor can
    // still pick from it.
    QCOMPARE(titlesOf(controller->state()), QStringList{u"ada"_s});
    QCOMPARE(controller->state().errors.value_or(QList<ErrorModel>{}).value(0).title, u"No such list"_s);
  }

  void withoutAnAddressNothingIsFetched() {
    auto controller = makeController(QString());
    runTask(controller->fetchOptions(QString()));
    // Both ways into a search are tried, the direct one and the debounced one, since either could
    // miss the empty address.
    controller->debounceFetchOptions(u"ada"_s);
    QTest::qWait(static_cast<int>(3 * kDebounce.count())); // past the debounce: no search may start

    QVERIFY(bed_.server().requestsTo("GET", kOptions).isEmpty());
    QVERIFY(heard_.isEmpty());
    QCOMPARE(controller->state(), CheckoutRichSelectState::initial());
  }

  void aBurstOfChangesSearchesOnceForTheLastText() {
    auto controller = makeController(optionsUrl());
    // The calls come at about 0, 50 and 100 ms and each restarts the wait, so the only search
    // starts at about 250 ms.
    for (const QString& text : {u"a"_s, u"ad"_s, u"ada"_s}) {
      controller->debounceFetchOptions(text);
      // The visitor types at this pace, within the debounce.
      QTest::qWait(static_cast<int>(kKeystrokeGap.count()));
    }

    QTRY_COMPARE(titlesOf(controller->state()), QStringList{u"ada"_s});
    // Past another debounce: no second search may start.
    QTest::qWait(static_cast<int>(2 * kDebounce.count()));
    QCOMPARE(searchedTexts(), QStringList{u"ada"_s});
  }

  // Only the newest search publishes, so the slow answer of an older text never replaces the list.
  void aSlowOlderAnswerIsDropped() {
    answerSlowSearchAfter(400ms);
    auto controller = makeController(optionsUrl());
    // Started but not awaited, so its request is already out when the second search overtakes it.
    auto older = controller->fetchOptions(u"slow"_s);
    runTask(controller->fetchOptions(u"fast"_s));
    QCOMPARE(titlesOf(controller->state()), QStringList{u"fast"_s});

    // The overtaken search has to run to its end here; otherwise the checks below would pass
    // merely because its answer had not come yet.
    runTask(std::move(older));
    QCOMPARE(searchedTexts(), (QStringList{u"slow"_s, u"fast"_s}));
    QCOMPARE(controller->state(), CheckoutRichSelectState::success(controller->state().items));
    QCOMPARE(titlesOf(controller->state()), QStringList{u"fast"_s});
    // Brings in state changes still waiting in the event queue, so that the loop below sees
    // everything that was published.
    deliverQueuedEvents();
    for (const CheckoutRichSelectState& state : heard_) {
      QVERIFY(!titlesOf(state).contains(u"slow"_s));
    }
  }

  void closingDuringTheDebounceSearchesNothing() {
    auto controller = makeController(optionsUrl());
    controller->debounceFetchOptions(u"ada"_s);
    controller->close();
    QTest::qWait(static_cast<int>(3 * kDebounce.count())); // past the debounce: no search may start
    QVERIFY(bed_.server().requestsTo("GET", kOptions).isEmpty());
    QVERIFY(heard_.isEmpty());
  }

  // The pending search dies with its holder.
  void releasingDuringTheDebounceSearchesNothing() {
    // The only shared pointer is a temporary, so the controller is destroyed at the end of this
    // statement, long before the 150 ms are over.
    makeController(optionsUrl())->debounceFetchOptions(u"ada"_s);
    QTest::qWait(static_cast<int>(3 * kDebounce.count())); // past the debounce: no search may start
    QVERIFY(bed_.server().requestsTo("GET", kOptions).isEmpty());
  }
};

QTEST_MAIN(CheckoutRichSelectControllerIntegrationTest)
#include "checkout_rich_select_controller_integration_test.moc"
