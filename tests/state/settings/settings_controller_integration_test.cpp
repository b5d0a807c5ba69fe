/*
 * Runs the settings controller against a fake platform server and a real session, to check how a
 * settings code is verified and created. Verification compares an entry with the code of the
 * session's panel and sends nothing; creation sends a PATCH and then hands the changed panel to
 * the session. The later tests overlap that PATCH with a second entry, a close, a slow load or a
 * battery report, and check that the new code survives. Each test begins with a reset server and
 * ends by waiting until its session is gone.
 */
#include "state/settings/settings_code.h"
#include "state/settings/settings_controller.h"

#include "state/session/session_controller.h"

#include "core/async/spawn.h"
#include "support/fake_platform/json_api_document.h"
#include "support/json_fixture.h"
#include "support/quick_http_settings.h"
#include "support/recording_brightness.h"
#include "support/run_task.h"
#include "support/test_bed.h"

#include <QJsonArray>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kPanelPath = u"/api/v1/display-panels/panel-1"_s;

// The fixture panel with the given device information: a stored code, none, or no device at all.
std::optional<DisplayPanel> panelWith(bool withDevice, std::optional<QString> storedCode) {
  // With withDevice false the storedCode argument has no effect, because there is no device
  // information to hold it.
  DisplayPanel panel =
      DisplayPanel::fromJson(loadJsonFixture(u"core/domain/display_panel/fixtures/panel.json"_s));
  if (!withDevice) {
    panel.deviceInfo.reset();
    return panel;
  }
  return panel.withSettingsCode(std::move(storedCode));
}

} // namespace

class SettingsControllerIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;

  RecordingBrightness brightness_;
  // Shared with the controller under test, so reading its state shows what the controller handed
  // over. The tests either get it from makeController or assign it themselves.
  std::shared_ptr<SessionController> session_;
  // Everything listeners heard.
  QList<SettingsState> heard_;

  // A controller on a session that holds `panel` (none: a session that loaded nothing).
  std::shared_ptr<SettingsController> makeController(const std::optional<DisplayPanel>& panel) {
    session_ = std::make_shared<SessionController>(bed_.services().services(), quickRetrySettings(),
                                                   brightness_, TimerDurations{});
    // The panel is set before the controller exists, so the controller's first verifyCode or
    // createCode already finds it.
    if (panel) {
      session_->updateDisplay(*panel);
    }
    auto controller =
        std::make_shared<SettingsController>(bed_.services().services(), quickRetrySettings(), session_);
    // Connected before any action, so heard_ also gets the first request state. Tests poll heard_
    // with QTRY_COMPARE but read state() directly, since a report may arrive later than the state
    // change.
    connect(controller.get(), &SettingsController::stateChanged, this,
            [this](const SettingsState&, const SettingsState& current) { heard_.append(current); });
    return controller;
  }

  // Registers through the API, so that the server knows the panel and accepts a PATCH for it. The
  // recorded requests are cleared afterwards, which lets the tests count just what the controller
  // sends.
  DisplayPanel registeredPanel() {
    JsonApiClient api(bed_.services().services(), quickRetrySettings());
    const auto loaded = runTask(api.initializeDisplay());
    // QVERIFY returns without a value on failure and so cannot be used in a function that returns
    // a panel.
    if (!loaded.data) {
      qFatal("the fake platform did not register a panel");
    }
    bed_.server().clearRequests();
    return *loaded.data;
  }

  // The panel as the server would answer a change of it, after `delay`.
  FakeAnswer panelAnswerAfter(std::chrono::milliseconds delay) const {
    return FakeAnswer::json(jsonApiDocument(*bed_.platform().panel)).after(delay);
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void cleanup() {
    // Tests that only call settingsCodeOf create no session, so there may be nothing to close.
    if (session_) {
      session_->close();
      // Every operation it started keeps it: once it is gone, no report of this test is on its way.
      const std::weak_ptr<SessionController> alive = session_;
      session_.reset();
      // The macro keeps the event loop running, which lets pending operations finish and drop
      // their share of the session. A reference that is still held after 20 seconds fails the
      // test.
      QTRY_VERIFY_WITH_TIMEOUT(alive.expired(), 20000);
    }
  }

  void init() {
    QVERIFY(bed_.reset());
    heard_.clear();
  }

  void anEmptyOrBlankStoredCodeMeansCreateMode_data() {
    // A row's values must have exactly the column's type, hence the spelled-out
    // std::optional<QString>() where a bare std::nullopt would not match.
    QTest::addColumn<std::optional<DisplayPanel>>("panel");
    QTest::addColumn<std::optional<QString>>("code");
    QTest::newRow("a stored code") << panelWith(true, u"4711"_s) << std::optional(u"4711"_s);
    QTest::newRow("an empty code") << panelWith(true, u""_s) << std::optional<QString>();
    QTest::newRow("a blank code") << panelWith(true, u" \t "_s) << std::optional<QString>();
    QTest::newRow("no code") << panelWith(true, std::nullopt) << std::optional<QString>();
    QTest::newRow("no device information") << panelWith(false, std::nullopt) << std::optional<QString>();
    QTest::newRow("no panel") << std::optional<DisplayPanel>() << std::optional<QString>();
  }

  void anEmptyOrBlankStoredCodeMeansCreateMode() {
    QFETCH(std::optional<DisplayPanel>, panel);
    QFETCH(std::optional<QString>, code);
    QCOMPARE(settingsCodeOf(panel), code);
  }

  void verifyComparesWithThePanelsCodeOnly_data() {
    QTest::addColumn<std::optional<DisplayPanel>>("panel");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the same code") << panelWith(true, u"4711"_s) << "4711" << true;
    QTest::newRow("another code") << panelWith(true, u"4711"_s) << "4712" << false;
    QTest::newRow("an empty entry") << panelWith(true, u"4711"_s) << "" << false;
    QTest::newRow("no device information") << panelWith(false, std::nullopt) << "4711" << false;
    QTest::newRow("no panel") << std::optional<DisplayPanel>() << "" << false;
    // A code nobody can type opens nothing, not even with an empty entry.
    QTest::newRow("an empty stored code") << panelWith(true, u""_s) << "" << false;
    // Entry and stored code are the same two spaces, so a plain comparison would accept them. The
    // refusal shows that a blank code counts as no code.
    QTest::newRow("a blank stored code") << panelWith(true, u"  "_s) << "  " << false;
  }

  void verifyComparesWithThePanelsCodeOnly() {
    QFETCH(std::optional<DisplayPanel>, panel);
    QFETCH(QString, entry);
    QFETCH(bool, accepted);
    auto controller = makeController(panel);
    controller->verifyCode(entry);

    const SettingsState outcome =
        accepted ? SettingsState::success()
                 : SettingsState::failure({ErrorModel::local(ErrorType::settingsCodeInvalid)});
    // Read without running the event loop: verifyCode has its outcome by the time it returns.
    QCOMPARE(controller->state(), outcome);
    QTRY_COMPARE(heard_, (QList{SettingsState::request(), outcome}));
    // Neither building the controller nor verifying a code may reach the server.
    QVERIFY(bed_.server().requests().isEmpty());
  }

  void createCodeSavesItWithThePanelAndHandsThePanelOn() {
    const DisplayPanel panel = registeredPanel();
    // Precondition: a freshly registered panel has no code, so a code found later comes from this
    // save.
    QVERIFY(!settingsCodeOf(panel));
    auto controller = makeController(panel);
    QVERIFY(waitForTask(controller->createCode(u"2580"_s)));

    const auto patches = bed_.server().requestsTo("PATCH", kPanelPath);
    QCOMPARE(patches.size(), 1);
    QCOMPARE(patches[0].queryValues(u"secret"_s), QStringList{u"secret-1"_s});
    const QJsonObject data = patches[0].json().object().value(u"data"_s).toObject();
    QCOMPARE(data.value(u"id"_s).toString(), u"panel-1"_s);
    QCOMPARE(data.value(u"type"_s).toString(), u"display-panels"_s);
    // Compares the whole attributes object. The PATCH has to carry the complete device information
    // with just the code changed, and no other attribute of the panel.
    QCOMPARE(data.value(u"attributes"_s).toObject(),
             (QJsonObject{{u"device_info"_s, panel.deviceInfo->withSettingsCode(u"2580"_s).toJson()}}));

    QCOMPARE(controller->state(), SettingsState::success());
    QTRY_COMPARE(heard_, (QList{SettingsState::request(), SettingsState::success()}));
    QCOMPARE(session_->state().status, StateStatus::request);
    QCOMPARE(settingsCodeOf(session_->state().displayPanel), std::optional(u"2580"_s));
    QCOMPARE(session_->state().displayPanel->id, panel.id);

    // The panel the session now holds opens the settings without a reload.
    controller->verifyCode(u"2580"_s);
    QCOMPARE(controller->state(), SettingsState::success());
  }

  void aRefusedCodeKeepsThePanelAndCarriesTheServersErrors() {
    const DisplayPanel panel = registeredPanel();
    const QJsonArray refusal{
        QJsonObject{{u"title"_s, u"Code not accepted"_s}, {u"detail"_s, u"Too short"_s}}};
    // One refusal is queued, and an unqueued PATCH is accepted by the platform. A repeated request
    // would therefore end in success, so the failure expected below also means that a 422 is not
    // retried.
    bed_.server().enqueue("PATCH", kPanelPath, FakeAnswer::errors(422, refusal));
    auto controller = makeController(panel);
    QVERIFY(waitForTask(controller->createCode(u"1"_s)));

    QCOMPARE(controller->state().status, StateStatus::failure);
    const QList<ErrorModel> errors = controller->state().errors.value_or(QList<ErrorModel>{});
    // Checked before errors[0] is read; a failed comparison leaves the test here, so an empty list
    // is not indexed.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0].title, u"Code not accepted"_s);
    QCOMPARE(errors[0].detail, std::optional(u"Too short"_s));
    QCOMPARE(session_->state().displayPanel, std::optional(panel));
  }

  void aSecondTapWhileSavingIsIgnored() {
    const DisplayPanel panel = registeredPanel();
    bed_.server().enqueue("PATCH", kPanelPath, panelAnswerAfter(200ms));
    auto controller = makeController(panel);
    auto first = controller->createCode(u"2580"_s);
    auto second = controller->createCode(u"9999"_s);
    controller->verifyCode(u"4711"_s);
    // The second call ends at once while the first still waits for its 200 ms answer, so the state
    // must still be request. Had verifyCode not been ignored too, 4711 would have turned it into a
    // failure.
    QVERIFY(waitForTask(second));
    QCOMPARE(controller->state(), SettingsState::request());
    QVERIFY(waitForTask(first));

    QCOMPARE(bed_.server().requestsTo("PATCH", kPanelPath).size(), 1);
    QCOMPARE(controller->state(), SettingsState::success());
    // The queued answer was built before the save and lacks this code, so 2580 comes from what was
    // entered and not from the answer.
    QCOMPARE(settingsCodeOf(session_->state().displayPanel), std::optional(u"2580"_s));
    QTRY_COMPARE(heard_, (QList{SettingsState::request(), SettingsState::success()}));
  }

  void closingWhileTheServerAnswersLatePublishesNothing() {
    const DisplayPanel panel = registeredPanel();
    bed_.server().enqueue("PATCH", kPanelPath, panelAnswerAfter(200ms));
    auto controller = makeController(panel);
    auto saving = controller->createCode(u"2580"_s);
    // The request state has to be heard before close(), or the list below could not tell a report
    // held back by closing from one that was never made.
    QTRY_COMPARE(heard_, QList{SettingsState::request()});
    controller->close();
    QVERIFY(waitForTask(saving));
    // Lets a report that was still queued reach heard_, so that the comparison after it would
    // notice one.
    deliverQueuedEvents();

    QCOMPARE(heard_, QList{SettingsState::request()});
    QCOMPARE(controller->state(), SettingsState::request());
    // The server has the new code, so the session must not keep the old one.
    QCOMPARE(settingsCodeOf(session_->state().displayPanel), std::optional(u"2580"_s));
  }

  // A load of the panel leaves before the code is saved and its answer, with no code yet, arrives
  // after the save: it must not take the new code back from the screens, nor from the server through
  // the battery reports that follow.
  void aLoadThatLeftBeforeTheCodeWasSavedNeverTakesItBack() {
    TimerDurations durations;
    // Short enough for several reports to be sent within the test. makeController uses the default
    // durations, so session and controller are built by hand here.
    durations.batteryReportInterval = 100ms;
    session_ = std::make_shared<SessionController>(bed_.services().services(), quickRetrySettings(),
                                                   brightness_, durations);
    auto controller =
        std::make_shared<SettingsController>(bed_.services().services(), quickRetrySettings(), session_);
    runTask(session_->initialize());
    QVERIFY(session_->state().displayPanel);
    // Queued after initialize(), which might otherwise use up this answer, and before the save, so
    // its body has no code.
    bed_.server().enqueue("GET", kPanelPath, panelAnswerAfter(400ms));
    bed_.server().clearRequests();
    auto load = session_->initDisplayPanel();
    // Waits until the GET has reached the server; only then is the load certain to have left
    // before the save.
    QTRY_COMPARE(bed_.server().requestsTo("GET", kPanelPath).size(), 1);

    QList<std::optional<QString>> codesAfterSave;
    connect(session_.get(), &SessionController::stateChanged, this,
            [&codesAfterSave, &controller](const SessionState&, const SessionState& current) {
              // Session changes before the save rightly show no code, so they are left out.
              if (controller->state() == SettingsState::success()) {
                codesAfterSave.append(settingsCodeOf(current.displayPanel));
              }
            });
    QVERIFY(waitForTask(controller->createCode(u"2580"_s)));
    QCOMPARE(controller->state(), SettingsState::success());
    QVERIFY(waitForTask(load));
    // Two battery reports after the late answer.
    const qsizetype sentBefore = bed_.server().requestsTo("PATCH", kPanelPath).size();
    QTRY_VERIFY(bed_.server().requestsTo("PATCH", kPanelPath).size() >= sentBefore + 2);

    QCOMPARE(settingsCodeOf(session_->state().displayPanel), std::optional(u"2580"_s));
    // Without at least one recorded change the next check would pass on an empty list.
    QVERIFY(!codesAfterSave.isEmpty());
    QVERIFY(!codesAfterSave.contains(std::nullopt));
    // From the save on, every report carries the new code.
    QStringList sentCodes;
    for (const RecordedRequest& patch : bed_.server().requestsTo("PATCH", kPanelPath)) {
      sentCodes.append(patch.json()["data"]["attributes"]["device_info"]["settingsCode"].toString());
    }
    // Reports sent before the save have no code and read as empty strings. For example "", 2580,
    // 2580, 2580 is cut at index 1 and leaves three entries: the save and two reports.
    const QStringList fromSave = sentCodes.mid(sentCodes.indexOf(u"2580"_s));
    QCOMPARE(fromSave, QStringList(fromSave.size(), u"2580"_s));
    QVERIFY(fromSave.size() >= 3);
    const QJsonObject device = bed_.platform().panel->value(u"device_info"_s).toObject();
    QCOMPARE(device.value(u"settingsCode"_s).toString(), u"2580"_s);
  }

  // The server takes in the first battery report late, as a busy server may: a code saved in the
  // meantime must not be overwritten by that report's older device information.
  void aCodeCreatedWhileABatteryReportRunsStaysOnTheServer() {
    bool firstReport = true;
    const auto handler = [this, &firstReport](const RecordedRequest& request) {
      const QJsonObject changes = request.json()["data"]["attributes"].toObject();
      const auto apply = [this, changes] {
        // Replaces whole top-level attributes, as device_info is one value here. A report with
        // older device information would thus wipe out a settingsCode saved before it. The changes
        // are captured by value because apply may run after the request is gone.
        for (auto it = changes.begin(); it != changes.end(); ++it) {
          bed_.platform().panel->insert(it.key(), it.value());
        }
      };
      // A report sent before a code exists has no settingsCode string, whereas the save has one
      // and is applied at once.
      const bool batteryReport =
          !changes.value(u"device_info"_s).toObject().value(u"settingsCode"_s).isString();
      // The exchange runs only for a battery report, so the save cannot use up the flag. Later
      // reports find it false and are applied without delay.
      if (batteryReport && std::exchange(firstReport, false)) {
        QTimer::singleShot(300ms, apply);
        return FakeAnswer::json(jsonApiDocument(*bed_.platform().panel)).after(300ms);
      }
      apply();
      return FakeAnswer::json(jsonApiDocument(*bed_.platform().panel));
    };
    bed_.server().setHandler("PATCH", u"/api/v1/display-panels/*"_s, handler);
    auto controller = makeController(std::nullopt);
    runTask(session_->initialize());
    QVERIFY(session_->state().displayPanel);
    // The first report may still be running here. A save sent at once would be applied first and
    // then overwritten when the 300 ms are over, so it has to wait for the report.
    QVERIFY(waitForTask(controller->createCode(u"2580"_s)));
    QCOMPARE(controller->state(), SettingsState::success());
    QTest::qWait(400); // long enough for the late report to land, had it been sent meanwhile

    const QJsonObject device = bed_.platform().panel->value(u"device_info"_s).toObject();
    QCOMPARE(device.value(u"settingsCode"_s).toString(), u"2580"_s);
    // Exactly two: the delayed battery report and the save.
    QCOMPARE(bed_.server().requestsTo("PATCH", kPanelPath).size(), 2);
  }
};

QTEST_MAIN(SettingsControllerIntegrationTest)
#include "settings_controller_integration_test.moc"
