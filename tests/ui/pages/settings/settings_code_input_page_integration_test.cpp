/*
 * Drives the settings-code page with key and mouse events against a fake platform and checks what
 * comes of it: the page on top of the navigator, the notice shown, the code held by the session
 * and the PATCH requests received. Each test starts with open(), which builds a new app and
 * empties the request log, may put a code into the session with storeCode(), and then opens the
 * page with push(). A stored code has to be there before push(), since it decides whether the page
 * asks for a code or creates one. The platform is started once and reset before each test, while
 * the app is dropped after each.
 */
#include "state/session/session_controller.h"
#include "state/settings/settings_code.h"
#include "support/fake_platform/json_api_document.h"
#include "support/quick_http_settings.h"
#include "support/run_task.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/inputs/pin_code_input.h"
#include "ui/pages/settings/printers_page.h"
#include "ui/pages/settings/settings_code_input_page.h"
#include "ui/pages/settings/settings_page.h"
#include "ui/pages/settings/settings_page_frame.h"
#include "ui/pages/status/session_error_page.h"
#include "ui/theming/app_color_theme.h"

#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Request counts and queued answers are both looked up by this path, so it has to name the panel
// the fake platform hands out. With another id, patches() would stay at 0 and the checks that
// nothing was sent would prove nothing.
const QString kPanelPath = u"/api/v1/display-panels/panel-1"_s;
const QString kWrongCode = u"Wrong code. Please try another."_s;

// Starting points for the mode test: no panel at all, a panel whose deviceInfo is empty, and a
// panel whose device record holds the row's stored value, which may itself be absent.
enum class Device { none, withoutRecord, withCode };

} // namespace

// The test tables use these types as columns, which Qt Test handles through the meta-type system.
// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Device)
Q_DECLARE_METATYPE(std::optional<QString>)

// The settings-code page with the real session and settings holders against the fake platform, real
// keys and taps, on a page below it that the code page was opened from.
class SettingsCodeInputPageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  // Declared after bed_ and therefore destroyed before it, because the app is built from the bed's
  // environment.
  std::unique_ptr<TestApp> app_;

  Navigator& navigator() const { return app_->navigator(); }
  std::shared_ptr<SessionController> session() const { return app_->context().session(); }
  int patches() const { return bed_.server().requestsTo("PATCH", kPanelPath).size(); }
  // Gives an empty string when no card is shown, so a test can poll it with QTRY_COMPARE before
  // the notice arrives. Two notices with the same text look alike here.
  QString notice() const {
    const ErrorSnackBar* card = app_->notifications().current();
    return card ? card->title()->text() : QString();
  }

  // A shown window with a page to come back to; the session has loaded the platform's panel.
  void open(bool loaded = true) {
    app_ = std::make_unique<TestApp>(bed_.environment(), nullptr, TimerDurations{}, quickRetrySettings());
    if (loaded) {
      // The load has to be finished before the panel is checked, and storeCode() relies on that
      // panel. With loaded set to false the session stays without one.
      runTask(session()->initDisplayPanel());
      QVERIFY(session()->state().displayPanel);
    }
    app_->window().show();
    // A widget gets the keyboard focus only in an active window, so the focus checks would fail
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&app_->window()));
    navigator().push(new QWidget, u"BelowPage"_s);
    // Drops the panel load from the log, so that a test counts just the requests it causes itself.
    bed_.server().clearRequests();
  }

  // Changes the session's copy and sends nothing to the platform, which is why the tests that
  // enter a code can expect 0 patches. The panel is dereferenced unchecked: open() must have
  // loaded it.
  void storeCode(const QString& code) {
    session()->updateDisplay(session()->state().displayPanel->withSettingsCode(code));
  }

  // `next` is the page to open once the code is right; without it the settings list opens.
  SettingsCodeInputPage* push(const std::optional<PageRoute>& next = std::nullopt) {
    auto* page = qobject_cast<SettingsCodeInputPage*>(
        navigator().push(SettingsCodeInputPage::route(app_->context(), next)));
    if (!page) {
      // QVERIFY expands to a plain return, which a function returning a pointer cannot use, so a
      // wrong page type ends the run here.
      qFatal("the settings-code page was not built");
    }
    // Lets pending events run before the caller types or looks at the page.
    QTest::qWait(0);
    return page;
  }

  // Staff tap the cells, take back what they typed and type anew.
  static void retype(PinCodeInput* input, const QString& code) {
    // The tap comes first because a wrong code leaves the input without focus. One backspace for
    // each cell then empties it however many were filled.
    QTest::mouseClick(input, Qt::LeftButton);
    for (int i = 0; i < PinCodeInput::kLength; ++i) {
      QTest::keyClick(input, Qt::Key_Backspace);
    }
    QTest::keyClicks(input, code);
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }
  void init() { QVERIFY(bed_.reset()); }
  // The app goes before the next init() resets the bed, so no page or session of a finished test
  // is left to talk to the platform.
  void cleanup() { app_.reset(); }

  void theModeFollowsTheStoredCode_data() {
    QTest::addColumn<Device>("device");
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("title");
    const QString create = u"Create code to enter settings"_s;
    QTest::newRow("no panel") << Device::none << std::optional<QString>() << create;
    QTest::newRow("no device record") << Device::withoutRecord << std::optional<QString>() << create;
    QTest::newRow("no code") << Device::withCode << std::optional<QString>() << create;
    QTest::newRow("an empty code") << Device::withCode << std::optional(u""_s) << create;
    // Blank counts as no code: two spaces give the create title, just as an absent or an empty
    // code does.
    QTest::newRow("a blank code") << Device::withCode << std::optional(u"  "_s) << create;
    QTest::newRow("a code") << Device::withCode << std::optional(u"1234"_s)
                            << u"Enter code to open settings"_s;
  }

  void theModeFollowsTheStoredCode() {
    QFETCH(Device, device);
    QFETCH(std::optional<QString>, stored);
    QFETCH(QString, title);
    open(device != Device::none);
    if (device == Device::withoutRecord) {
      DisplayPanel panel = *session()->state().displayPanel;
      // Only the device record is taken from the copy; the panel itself stays, which sets this row
      // apart from the one without a panel.
      panel.deviceInfo.reset();
      session()->updateDisplay(panel);
    } else if (device == Device::withCode) {
      storeCode(stored.value_or(QString()));
      // storeCode() takes a plain string, so the absent code is first stored as an empty one and
      // then replaced by nullopt. Without this step the row would repeat the empty-code row.
      if (!stored) {
        session()->updateDisplay(session()->state().displayPanel->withSettingsCode(std::nullopt));
      }
    }
    SettingsCodeInputPage* page = push();
    QCOMPARE(page->frame()->title()->text(), title);
    QTRY_VERIFY(page->input()->hasFocus());
  }

  void theCodeIsComparedExactly_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    for (const QString& stored : {u"1234"_s, u"abcd"_s}) {
      for (const QString& typed : {u"1234"_s, u"1234 "_s, u"abcd"_s, u"ABCD"_s}) {
        // A prefix test gives the expected result because a fifth character does not change the
        // outcome: "1234 " against "1234" is accepted. Case does count: "ABCD" against "abcd" is
        // refused.
        QTest::addRow("%s typed against %s", qPrintable(typed), qPrintable(stored))
            << stored << typed << typed.startsWith(stored);
      }
    }
  }

  void theCodeIsComparedExactly() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    open();
    storeCode(stored);
    SettingsCodeInputPage* page = push();
    QTest::keyClicks(page->input(), typed);
    if (accepted) {
      QTRY_COMPARE(navigator().topName(), SettingsPage::routeName());
    } else {
      QTRY_COMPARE(notice(), kWrongCode);
      QCOMPARE(navigator().topName(), SettingsCodeInputPage::routeName());
    }
    // Entering a code, right or wrong, compares it with the session's copy and writes nothing to
    // the platform.
    QCOMPARE(patches(), 0);
  }

  void wrongWrongRight() {
    open();
    storeCode(u"2580"_s);
    SettingsCodeInputPage* page = push();
    PinCodeInput* input = page->input();
    QCOMPARE(input->borderWidth(), 3);
    QTest::keyClicks(input, u"1111"_s);
    // The first wrong code: the notice and thin borders, but no red ones.
    QTRY_COMPARE(notice(), kWrongCode);
    QTRY_COMPARE(input->borderWidth(), 2);
    QCOMPARE(input->code(), u"1111"_s);
    QVERIFY(!input->hasFocus());
    QVERIFY(!input->isInError());
    QCOMPARE(input->borderColorOf(0), QColor(Qt::transparent));

    // The second notice has the same text as the first. The old card has to be gone before the
    // next attempt, or the next wait for the text would be met by it at once.
    app_->notifications().current()->deleteLater();
    QTRY_VERIFY(!app_->notifications().current());
    retype(input, u"2222"_s);
    QTRY_COMPARE(notice(), kWrongCode);
    QVERIFY(input->isInError());
    QCOMPARE(input->borderColorOf(3), AppColorTheme().error);

    retype(input, u"2580"_s);
    QTRY_COMPARE(navigator().topName(), SettingsPage::routeName());
    // The depth counts BelowPage and the settings list: the code page was replaced, not covered,
    // so going back does not return to it.
    QCOMPARE(navigator().depth(), 2);
    // The list's back leads to where the settings were opened from.
    QTest::mouseClick(navigator().top()->findChild<SettingsPageFrame*>()->backButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator().topName(), u"BelowPage"_s);
  }

  void thePrinterWarningsCodeLeadsToThePrinters() {
    open();
    storeCode(u"2580"_s);
    SettingsCodeInputPage* page = push(PrintersPage::route(app_->context()));
    QTest::keyClicks(page->input(), u"2580"_s);
    QTRY_COMPARE(navigator().topName(), PrintersPage::routeName());
    QCOMPARE(navigator().depth(), 2);
  }

  void createSendsOnePatchAndOpensTheList() {
    open();
    // Copied before the save, to build the expected request from the record as it was.
    const DeviceInfo before = *session()->state().displayPanel->deviceInfo;
    SettingsCodeInputPage* page = push();
    QCOMPARE(page->mode(), SettingsCodeMode::create);
    QTest::keyClicks(page->input(), u"25"_s);
    QTest::keyClicks(page->input(), u"80"_s);
    // Taking a character back and typing it again before the page hears of the save completes the
    // cells a second time: still one save.
    QTest::keyClick(page->input(), Qt::Key_Backspace);
    QTest::keyClicks(page->input(), u"0"_s);
    // While the code is being saved the spinner stands in for the cells, so nothing more can be
    // tapped in.
    QTRY_VERIFY(page->spinner()->isVisible());
    QVERIFY(!page->input()->isVisible());
    QTRY_COMPARE(navigator().topName(), SettingsPage::routeName());
    QCOMPARE(patches(), 1);
    const QJsonObject sent =
        bed_.server().requestsTo("PATCH", kPanelPath)[0].json()["data"]["attributes"].toObject();
    // The request carries the whole device record with the code added, not the code alone, so the
    // record's other fields have to be in it unchanged.
    QCOMPARE(sent, (QJsonObject{{u"device_info"_s, before.withSettingsCode(u"2580"_s).toJson()}}));
    QCOMPARE(settingsCodeOf(session()->state().displayPanel), std::optional(u"2580"_s));
    QCOMPARE(bed_.platform().panel->value(u"device_info"_s).toObject().value(u"settingsCode"_s).toString(),
             u"2580"_s);
  }

  // A panel load leaves before the code is saved and answers after it, with the panel as it was,
  // without a code: the new code stays, and the page opened again asks for it instead of a new one.
  void aLoadThatLeftBeforeTheCodeNeverBringsBackCreateMode() {
    open();
    // The body is built here, while the panel has no code, and held back for 400 ms so that it
    // arrives after the save.
    bed_.server().enqueue("GET", kPanelPath,
                          FakeAnswer::json(jsonApiDocument(*bed_.platform().panel)).after(400ms));
    auto load = session()->initDisplayPanel();
    // Typing starts only once the load has reached the server; otherwise the save could leave
    // first and the test would miss the order it is about.
    QTRY_COMPARE(bed_.server().requestsTo("GET", kPanelPath).size(), 1);
    QList<std::optional<QString>> codes;
    QObject::connect(session().get(), &SessionController::stateChanged, this,
                     [&codes](const SessionState&, const SessionState& current) {
                       codes.append(settingsCodeOf(current.displayPanel));
                     });
    SettingsCodeInputPage* page = push();
    QCOMPARE(page->mode(), SettingsCodeMode::create);
    QTest::keyClicks(page->input(), u"2580"_s);
    QVERIFY(waitForTask(load));
    QTRY_COMPARE(navigator().topName(), SettingsPage::routeName());
    QTest::qWait(100); // nothing older follows
    // The first state with the new code marks the start of the check. None, 2580, 2580 passes;
    // none, 2580, none fails on the last entry.
    const qsizetype saved = codes.indexOf(std::optional(u"2580"_s));
    QVERIFY(saved >= 0);
    for (const std::optional<QString>& code : codes.mid(saved)) {
      QCOMPARE(code, std::optional(u"2580"_s));
    }
    QCOMPARE(push()->mode(), SettingsCodeMode::enter);
  }

  void aServerFailureWhileCreatingShowsTheErrorPage() {
    open();
    bed_.server().enqueue("PATCH", kPanelPath, FakeAnswer::errors(500, {}));
    SettingsCodeInputPage* page = push();
    QTest::keyClicks(page->input(), u"2580"_s);
    QTRY_COMPARE(navigator().topName(), SessionErrorPage::routeName(SessionErrorKind::generalError));
    // The error page took the place of the code page, above BelowPage.
    QCOMPARE(navigator().depth(), 2);
    QVERIFY(!settingsCodeOf(session()->state().displayPanel));
  }

  void aRefusedCodeBringsBackEmptyCells() {
    open();
    bed_.server().enqueue("PATCH", kPanelPath,
                          FakeAnswer::errors(422, {QJsonObject{{u"title"_s, u"Code not accepted"_s}}}));
    SettingsCodeInputPage* page = push();
    QTest::keyClicks(page->input(), u"2580"_s);
    // A 422 keeps the page open and shows the server's own title, unlike the 500 above, which
    // leads to the error page.
    QTRY_COMPARE(notice(), u"Code not accepted"_s);
    QTRY_VERIFY(page->input()->isVisible());
    QCOMPARE(page->input()->code(), QString());
    QCOMPARE(page->mode(), SettingsCodeMode::create);
    QCOMPARE(navigator().topName(), SettingsCodeInputPage::routeName());
  }

  void backDuringASlowCreateEndsQuietly() {
    open();
    // The 300 ms leave time to go back during the save. The body is the panel as it is now,
    // without a code, so the code the session ends up with does not come from this answer.
    bed_.server().enqueue("PATCH", kPanelPath,
                          FakeAnswer::json(jsonApiDocument(*bed_.platform().panel)).after(300ms));
    SettingsCodeInputPage* page = push();
    QTest::keyClicks(page->input(), u"2580"_s);
    QTRY_VERIFY(page->spinner()->isVisible());
    QTest::mouseClick(page->frame()->backButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator().topName(), u"BelowPage"_s);
    // The save ends after the page has gone; the session still learns the new code.
    QTRY_COMPARE(settingsCodeOf(session()->state().displayPanel), std::optional(u"2580"_s));
    // The finished save must not open the settings list over the page the user has gone back to.
    QCOMPARE(navigator().topName(), u"BelowPage"_s);
    QCOMPARE(patches(), 1);
  }

  void creatingWithoutAPanelTellsOnceAndSendsNothing() {
    open(false);
    SettingsCodeInputPage* page = push();
    QCOMPARE(page->mode(), SettingsCodeMode::create);
    QTest::keyClicks(page->input(), u"2580"_s);
    QTRY_COMPARE(notice(), u"Something went wrong!"_s);
    QCOMPARE(navigator().topName(), SettingsCodeInputPage::routeName());
    QCOMPARE(page->input()->code(), QString());
    // Counts requests to any path, so the page does not try to load the missing panel either.
    QCOMPARE(bed_.server().requests().size(), 0);
  }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it; without that the class has no meta-object and the program does not link.
QTEST_MAIN(SettingsCodeInputPageIntegrationTest)
#include "settings_code_input_page_integration_test.moc"
