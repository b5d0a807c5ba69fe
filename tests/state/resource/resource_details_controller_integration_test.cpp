/*
 * Drives ResourceDetailsController, which loads resources and then the opening periods for them,
 * and refreshes the periods every hour. A load goes through both requests and publishes a loading
 * state and a result; the refresh touches the periods alone. The tests check which requests reach
 * the server and which states land in heard_, above all when a load fails, is overtaken or
 * outlives close(). The hour never has to pass, because fireTheHourlyRefresh() triggers the
 * refresh by hand. init() resets the bed and heard_, which the tests share.
 */
#include "state/resource/resource_details_controller.h"

#include "support/fake_platform/json_api_document.h"
#include "support/json_fixture.h"
#include "support/quick_http_settings.h"
#include "support/run_task.h"
#include "support/test_bed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <ctime>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kResources = u"/api/v1/resources"_s;
const QString kPeriods = u"/api/v1/availability/periods"_s;

// The same periods the server gives by default, so a state after a normal load can be compared
// with them.
QJsonObject periodsFixture() {
  return loadJsonFixture(u"core/domain/service_configuration/fixtures/availability_periods.json"_s);
}

// Another day's opening of resource 12, so a refresh is visible in the state.
QJsonObject laterPeriods() {
  return {{u"12"_s, QJsonArray{QJsonObject{{u"start_date"_s, u"2026-12-18T10:00:00+01:00"_s},
                                           {u"end_date"_s, u"2026-12-18T12:00:00+01:00"_s}}}}};
}

// Turns a server answer into the map the state holds: one entry per resource id, with its periods
// in the order of the answer.
AvailabilityMap decoded(const QJsonObject& periods) {
  AvailabilityMap map;
  for (auto it = periods.begin(); it != periods.end(); ++it) {
    QList<AvailabilityPeriod> list;
    for (const QJsonValue& period : it.value().toArray()) {
      list.append(AvailabilityPeriod::fromJson(period.toObject()));
    }
    map.insert(it.key(), list);
  }
  return map;
}

// The periods come as a bare JSON object, not in the JSON:API form used for the resources.
FakeAnswer plainJson(const QJsonObject& body) {
  return FakeAnswer::raw(200, QJsonDocument(body).toJson(), "application/json");
}

FakeAnswer refusal(int status) {
  return FakeAnswer::errors(status, {QJsonObject{{u"title"_s, u"Not today"_s}}});
}

// A state without resources gives an empty list, so the loading states can be checked with it too.
QStringList idsOf(const std::optional<QList<Resource>>& resources) {
  QStringList ids;
  for (const Resource& resource : resources.value_or(QList<Resource>{})) {
    ids.append(resource.id);
  }
  return ids;
}

} // namespace

class ResourceDetailsControllerIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  QList<ResourceDetailsState> heard_;

  std::shared_ptr<ResourceDetailsController> makeController() {
    auto controller =
        std::make_shared<ResourceDetailsController>(bed_.services().services(), quickRetrySettings());
    connect(
        controller.get(), &ResourceDetailsController::stateChanged, this,
        [this](const ResourceDetailsState&, const ResourceDetailsState& current) { heard_.append(current); });
    return controller;
  }

  void fireTheHourlyRefresh() { bed_.services().refreshes().fire(RefreshMark::fullHour); }

  // Counts since the last clearing of the requests, so the tests compare it with an earlier count
  // rather than with a fixed number.
  int periodRequests() const { return int(bed_.server().requestsTo("GET", kPeriods).size()); }

  // Resource 12 answers only after `delay`; the others at once.
  void slowResourceTwelve(std::chrono::milliseconds delay) {
    // The resources are read when a request comes in, and the delay is copied because the handler
    // outlives this call.
    bed_.server().setHandler("GET", kResources, [this, delay](const RecordedRequest& request) {
      const QStringList ids = request.queryValues(u"filter[ids][]"_s);
      QJsonArray found;
      for (const QJsonValue& resource : bed_.platform().resources) {
        // The id passes through a variant so that a number and a text in the platform's data both
        // compare equal to the text in the query.
        if (ids.contains(resource.toObject().value(u"id"_s).toVariant().toString())) {
          found.append(resource);
        }
      }
      const FakeAnswer answer = FakeAnswer::json(jsonApiDocument(found));
      // Delayed only when 12 is asked for alone; a request for 12 and 42 together is answered at
      // once.
      return ids == QStringList{u"12"_s} ? answer.after(delay) : answer;
    });
  }

private Q_SLOTS:
  void initTestCase() {
    // Set before the bed starts, so that nothing reads the machine's own zone first.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QVERIFY(bed_.start());
  }

  void init() {
    QVERIFY(bed_.reset());
    heard_.clear();
  }

  void loadsTheResourcesWithTheirPeriods() {
    auto controller = makeController();
    QVERIFY(runTask(controller->fetchResourceDetails({u"12"_s, u"42"_s})));

    const auto loads = bed_.server().requestsTo("GET", kResources);
    QCOMPARE(loads.size(), 1);
    // The ids go out in the order given by the caller, in one request rather than one for each
    // resource.
    QCOMPARE(loads[0].queryValues(u"filter[ids][]"_s), (QStringList{u"12"_s, u"42"_s}));
    QCOMPARE(loads[0].queryValues(u"filter[exclude_child_resources]"_s), QStringList{u"0"_s});
    QCOMPARE(bed_.server().requestsTo("GET", kPeriods)[0].queryValues(u"r[]"_s),
             (QStringList{u"12"_s, u"42"_s}));

    const ResourceDetailsState state = controller->state();
    QCOMPARE(idsOf(state.resources), (QStringList{u"12"_s, u"42"_s}));
    // The resources are taken from the state itself, so this line checks the periods, the status
    // and the missing errors; the ids were checked before.
    QCOMPARE(state, ResourceDetailsState::success(decoded(periodsFixture()), state.resources));
    QTRY_COMPARE(heard_.size(), 2);
    QCOMPARE(heard_[0], ResourceDetailsState::loading({}, std::nullopt));
    QCOMPARE(heard_[1], state);
  }

  // The hourly refresh asks for the periods of the loaded resources, and for nothing else.
  void theRefreshAsksForThePeriodsOfTheLoadedResources() {
    auto controller = makeController();
    QVERIFY(runTask(controller->fetchResourceDetails({u"12"_s, u"42"_s})));
    // Without the requests of the load, the single one counted below must come from the refresh.
    bed_.server().clearRequests();
    fireTheHourlyRefresh();
    QTRY_COMPARE(periodRequests(), 1);
    QCOMPARE(bed_.server().requests().size(), 1);
    QCOMPARE(bed_.server().requestsTo("GET", kPeriods)[0].queryValues(u"r[]"_s),
             (QStringList{u"12"_s, u"42"_s}));
  }

  void aFailedAvailabilityKeepsThePreviousPeriods() {
    auto controller = makeController();
    QVERIFY(runTask(controller->fetchResourceDetails({u"12"_s})));
    // Set as the lasting answer, not queued for one request, so a retry after the 500 would be
    // refused as well.
    bed_.server().setAnswer("GET", kPeriods, refusal(500));

    // The load still counts as a success: the resources are new, and only the periods are left
    // over from the load of 12.
    QVERIFY(runTask(controller->fetchResourceDetails({u"42"_s})));
    const ResourceDetailsState state = controller->state();
    QCOMPARE(idsOf(state.resources), QStringList{u"42"_s});
    QCOMPARE(state, ResourceDetailsState::success(decoded(periodsFixture()), state.resources));
  }

  void aFailedLoadKeepsResourcesAndPeriods() {
    auto controller = makeController();
    QVERIFY(runTask(controller->fetchResourceDetails({u"12"_s})));
    const ResourceDetailsState loaded = controller->state();
    // Refuses the resources themselves, which unlike refused periods makes the whole load fail.
    bed_.server().enqueue("GET", kResources, refusal(422));

    QVERIFY(!runTask(controller->fetchResourceDetails({u"42"_s})));
    const ResourceDetailsState state = controller->state();
    QCOMPARE(state.status, StateStatus::failure);
    // Resource 12 is still shown although 42 was asked for, with the errors beside it.
    QCOMPARE(state.resources, loaded.resources);
    QCOMPARE(state.availability, loaded.availability);
    QCOMPARE(state.errors.value_or(QList<ErrorModel>{}).value(0).title, u"Not today"_s);
  }

  void theLaterStartedLoadWins() {
    slowResourceTwelve(500ms);
    auto controller = makeController();
    // Neither task is awaited yet, so both loads are under way and the second overtakes the first.
    auto first = controller->fetchResourceDetails({u"12"_s});
    auto second = controller->fetchResourceDetails({u"42"_s});

    QVERIFY(runTask(std::move(second)));
    // The overtaken load reports false even though its request succeeds. It is run to the end so
    // that its late answer has its chance to do harm.
    QVERIFY(!runTask(std::move(first)));
    deliverQueuedEvents();
    QCOMPARE(idsOf(controller->state().resources), QStringList{u"42"_s});
    QCOMPARE(controller->state().status, StateStatus::success);
    // Looks at the states on the way too, since the final one could be right after a short flash
    // of the wrong resource.
    for (const ResourceDetailsState& state : heard_) {
      QVERIFY(!idsOf(state.resources).contains(u"12"_s));
    }
    // The superseded load asked for no periods of its own.
    QCOMPARE(bed_.server().requestsTo("GET", kPeriods).size(), 1);
  }

  // The refresh brings new periods but does not turn a failed load into a success.
  void theRefreshKeepsTheStatusAndErrorsOfTheLastLoad() {
    auto controller = makeController();
    QVERIFY(runTask(controller->fetchResourceDetails({u"12"_s})));
    bed_.server().enqueue("GET", kResources, refusal(422));
    QVERIFY(!runTask(controller->fetchResourceDetails({u"12"_s})));
    // Holds the resource and periods of the first load together with the errors of the second.
    const ResourceDetailsState failed = controller->state();
    QCOMPARE(failed.status, StateStatus::failure);

    bed_.server().setAnswer("GET", kPeriods, plainJson(laterPeriods()));
    fireTheHourlyRefresh();
    QTRY_COMPARE(controller->state().availability, decoded(laterPeriods()));
    // A copy of the failed state with only the periods replaced, so any other field the refresh
    // touched would break the comparison.
    ResourceDetailsState expected = failed;
    expected.availability = decoded(laterPeriods());
    QCOMPARE(controller->state(), expected);
    controller->close();
  }

  void aFailedRefreshKeepsThePeriodsSilently() {
    auto controller = makeController();
    QVERIFY(runTask(controller->fetchResourceDetails({u"12"_s})));
    const ResourceDetailsState loaded = controller->state();
    bed_.server().setAnswer("GET", kPeriods, refusal(422));
    // The load has already asked for periods, so the refreshes are counted from here.
    const int asked = periodRequests();
    fireTheHourlyRefresh();
    // Shows only that the request has arrived, not that the controller has dealt with the refusal.
    QTRY_COMPARE(periodRequests(), asked + 1);
    // A refresh starts only once the one before has ended: another request shows that the refusal
    // has been taken. None is fired after it, so none is still on its way when the test ends.
    QTRY_VERIFY(periodRequests() == asked + 2 || (fireTheHourlyRefresh(), false));
    // Unlike a failed load, a failed refresh leaves no error in the state.
    QCOMPARE(controller->state(), loaded);
    controller->close();
  }

  void closingWhileAnAnswerIsLatePublishesNothing() {
    slowResourceTwelve(300ms);
    auto controller = makeController();
    auto late = controller->fetchResourceDetails({u"12"_s});
    // Closing must fall between request and answer, so the test waits until the server has the
    // request and the loading state has been heard.
    QTRY_COMPARE(bed_.server().requestsTo("GET", kResources).size(), 1);
    QTRY_COMPARE(heard_.size(), 1);
    controller->close();

    // Runs the load past its 300 ms delay, so the answer does come in after the closing.
    QVERIFY(!runTask(std::move(late)));
    deliverQueuedEvents();
    QCOMPARE(heard_.size(), 1);
    // The state stays frozen at the request status, since nothing may change it after close().
    QCOMPARE(controller->state().status, StateStatus::request);
    // The late load asks for no periods once its holder is closed.
    QVERIFY(bed_.server().requestsTo("GET", kPeriods).isEmpty());
  }

  void closingStopsTheRefresh() {
    auto controller = makeController();
    QVERIFY(runTask(controller->fetchResourceDetails({u"12"_s})));
    controller->close();
    // Counted after the closing, so any further request can only come from the refresh fired next.
    const int asked = periodRequests();
    fireTheHourlyRefresh();
    QTest::qWait(100); // no refresh may start within a while
    QCOMPARE(periodRequests(), asked);
    // The last state can still be read after close(), and closing does not alter it.
    QCOMPARE(controller->state().status, StateStatus::success);
  }
};

QTEST_MAIN(ResourceDetailsControllerIntegrationTest)
#include "resource_details_controller_integration_test.moc"
