/*
 * Checks that the camera position, display name and work time pages save one changed attribute at
 * a time, and that page, session, platform and settings list agree afterwards. Each test calls
 * open(), which loads the panel, puts the settings list on the navigator with the page above it
 * and empties the request log; sent() then gives the changes in the order they arrived. Delayed
 * answers create the races: a second change during the first, or a load that answers after a tap.
 * The device's time zone differs from the panel's, so a time read in the wrong zone would show.
 */
#include "state/session/session_controller.h"
#include "support/fake_platform/json_api_document.h"
#include "support/manual_clock.h"
#include "support/quick_http_settings.h"
#include "support/run_task.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/inputs/raw_radio.h"
#include "ui/kit/inputs/selection_dropdown_button.h"
#include "ui/kit/inputs/wheel_column.h"
#include "ui/kit/settings/scanner_settings_radio.h"
#include "ui/kit/settings/settings_item_tile.h"
#include "ui/modals/time_picker_dialog.h"
#include "ui/pages/settings/camera_position_page.h"
#include "ui/pages/settings/display_name_page.h"
#include "ui/pages/settings/settings_page.h"
#include "ui/pages/settings/work_time_page.h"

#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kPanelPath = u"/api/v1/display-panels/panel-1"_s;

// The device runs six hours behind the panel's Europe/Berlin, before Qt reads the zone.
const bool kDeviceZone = qputenv("TZ", "America/New_York");

} // namespace

Q_DECLARE_METATYPE(DisplayScannerPosition)

// The camera position, display name and work time pages with the real session against the fake
// platform, each opened from the settings list; real taps and keys.
class SettingsEditPagesIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  // The app gets a pointer to this clock, so it stands before app_ and outlives it.
  ManualClock clock_;
  std::unique_ptr<TestApp> app_;

  Navigator& navigator() const { return app_->navigator(); }
  std::shared_ptr<SessionController> session() const { return app_->context().session(); }
  // The attributes of each PATCH in order of arrival, without the document around them. Comparing
  // the whole list checks the number of requests, their order and that no other attribute was sent
  // along.
  QList<QJsonObject> sent() const {
    QList<QJsonObject> attributes;
    for (const RecordedRequest& request : bed_.server().requestsTo("PATCH", kPanelPath)) {
      attributes.append(request.json()["data"]["attributes"].toObject());
    }
    return attributes;
  }
  QString notice() const {
    const ErrorSnackBar* card = app_->notifications().current();
    return card ? card->title()->text() : QString();
  }
  // The title is the text notice() is expected to show, which ties a notice to this answer and not
  // to some other failure.
  FakeAnswer refusal() const {
    return FakeAnswer::errors(422, {QJsonObject{{u"title"_s, u"Not accepted"_s}}});
  }

  // Page needs a static route() that takes the app's context, and has to be a QObject type for the
  // cast. A null clock leaves the choice of clock to TestApp.
  template <typename Page> Page* open(const Clock* clock = nullptr) {
    app_ = std::make_unique<TestApp>(bed_.environment(), clock, TimerDurations{}, quickRetrySettings());
    runTask(session()->initDisplayPanel());
    if (!session()->state().displayPanel) {
      qFatal("no panel was loaded");
    }
    app_->window().show();
    // The list lies below the page so that a test can go back with pop() and see whether its row
    // has followed the change.
    navigator().push(SettingsPage::route(app_->context()));
    auto* page = qobject_cast<Page*>(navigator().push(Page::route(app_->context())));
    // Removes the load above from the log; tests that wait for exactly one GET or PATCH count from
    // here.
    bed_.server().clearRequests();
    return page;
  }

  // As a created settings code leaves it: the session in `request` until its next operation.
  void leaveSessionBusy() {
    // Handing the session its own panel changes no value and sends nothing, but leaves the status
    // at `request`, which the next line confirms. A page that took this status for its own save in
    // progress would block the next change.
    session()->updateDisplay(*session()->state().displayPanel);
    QCOMPARE(session()->state().status, StateStatus::request);
  }

  // The platform as it is, but slow with its answer to the first change and quick with the others:
  // answers that arrive out of order unless the changes go one after the other.
  void answerTheFirstChangeLast() {
    // The handler runs long after this function has returned, so the flag is shared and not a
    // local variable.
    auto first = std::make_shared<bool>(true);
    bed_.server().setHandler("PATCH", u"/api/v1/display-panels/*"_s,
                             [this, first](const RecordedRequest& request) {
                               const QJsonObject changes = request.json()["data"]["attributes"].toObject();
                               // The platform takes over a change as soon as the request arrives;
                               // only the answer is late. Its final value is therefore that of the
                               // last request to arrive.
                               for (auto it = changes.begin(); it != changes.end(); ++it) {
                                 bed_.platform().panel->insert(it.key(), it.value());
                               }
                               // The body is built on arrival, so the first answer knows nothing
                               // of the second change. std::exchange yields true once and false
                               // from then on, which gives delays of 400, 50, 50 ms and so on.
                               // Sent side by side, the second answer would come at about 50 ms
                               // and the first, with the old value, at 400 ms.
                               return FakeAnswer::json(jsonApiDocument(*bed_.platform().panel))
                                   .after(std::exchange(*first, false) ? 400ms : 50ms);
                             });
  }

  // Picks a time and returns with the work time page on top again, without waiting for the save,
  // so that a second pick can follow while the first is on its way.
  void pick(WorkTimePage* page, WorkTimePage::End end, QTime time) {
    TimePickerDialog* picker = openPicker(page, end);
    picker->hours()->setValue(time.hour());
    picker->minutes()->setValue(time.minute());
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    // The field shows a pick once the page has taken it; by then the focus has moved on, and when it
    // reached the other field, that field's picker opened by itself.
    QTRY_VERIFY(page->field(end)->headerText().endsWith(time.toString(u"HH:mm")));
    // A picker that opened by itself is cancelled, which sends nothing. Left open, it would cover
    // the page and the next openPicker() could not reach its field.
    if (auto* next = qobject_cast<TimePickerDialog*>(navigator().top())) {
      QTest::mouseClick(next->cancelButton(), Qt::LeftButton);
    }
    QTRY_COMPARE(navigator().topName(), WorkTimePage::routeName());
  }

  TimePickerDialog* openPicker(WorkTimePage* page, WorkTimePage::End end) {
    QTest::mouseClick(page->field(end)->header(), Qt::LeftButton);
    // The picker is expected on top as soon as the click returns, with no wait in between.
    auto* picker = qobject_cast<TimePickerDialog*>(navigator().top());
    if (!picker) {
      qFatal("no time picker opened");
    }
    return picker;
  }

private Q_SLOTS:
  void initTestCase() {
    // qputenv returns false when the variable could not be set. The device would then run in the
    // zone of the machine, and the time tests might pass there without proving anything.
    QVERIFY(kDeviceZone);
    QVERIFY(bed_.start());
  }
  void init() { QVERIFY(bed_.reset()); }
  void cleanup() { app_.reset(); }

  void tappingTheChosenCardClearsThePosition() {
    auto* page = open<CameraPositionPage>();
    ScannerSettingsRadio* chosen = page->card(DisplayScannerPosition::bottomCenter);
    // The fake platform's panel starts out with the scanner at bottomCenter; several tests here
    // rely on it.
    QTRY_VERIFY(chosen->isChosen());
    QVERIFY(!page->card(DisplayScannerPosition::topLeft)->isChosen());
    QTest::mouseClick(chosen, Qt::LeftButton);
    // Clearing stores the value `none`, not an empty optional, and it goes to the platform as the
    // text "none".
    QTRY_COMPARE(session()->state().displayPanel->scannerPosition,
                 std::optional(DisplayScannerPosition::none));
    QCOMPARE(sent(), (QList{QJsonObject{{u"scanner_position"_s, u"none"_s}}}));
    QTRY_VERIFY(!chosen->isChosen());
    navigator().pop();
    auto* list = qobject_cast<SettingsPage*>(navigator().top());
    QTRY_COMPARE(list->cameraRow()->value().value_or(QString()), u"No Scanner"_s);
  }

  void anotherCardIsSentEvenWhileTheSessionIsBusy() {
    auto* page = open<CameraPositionPage>();
    // The session's status stays at `request` from here on, and the tap below still has to be
    // sent.
    leaveSessionBusy();
    QTest::mouseClick(page->card(DisplayScannerPosition::leftCenter), Qt::LeftButton);
    QTRY_VERIFY(page->card(DisplayScannerPosition::leftCenter)->isChosen());
    QCOMPARE(sent(), (QList{QJsonObject{{u"scanner_position"_s, u"left-center"_s}}}));
    // The arrow belongs to the chosen card, so a rect with an area shows that the card is drawn as
    // chosen.
    QVERIFY(!page->card(DisplayScannerPosition::leftCenter)->arrowRect().isEmpty());
  }

  void theBoardKeepsThreeEqualRowsAndEachCardInItsBox_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<DisplayScannerPosition>("chosen");
    QTest::newRow("landscape, a card at the bottom")
        << QSize(1280, 800) << DisplayScannerPosition::bottomCenter;
    QTest::newRow("short landscape, a card at the top")
        << QSize(1280, 560) << DisplayScannerPosition::topRight;
    QTest::newRow("portrait, a card at the side") << QSize(800, 1280) << DisplayScannerPosition::rightCenter;
  }

  // The chosen card, longer than the others by its arrow and camera, neither grows its row nor
  // draws beyond its box.
  void theBoardKeepsThreeEqualRowsAndEachCardInItsBox() {
    QFETCH(QSize, window);
    QFETCH(DisplayScannerPosition, chosen);
    // Set before open(), so that the loaded panel already has this position and no tap is needed.
    // The table turns the enum value into the platform's text for it.
    bed_.platform().registrationAttributes.insert(u"scanner_position"_s,
                                                  enumTable<DisplayScannerPosition>().json(chosen));
    auto* page = open<CameraPositionPage>();
    app_->window().resize(window);
    ScannerSettingsRadio* card = page->card(chosen);
    QTRY_VERIFY(card->isChosen());
    // The resize takes effect through events, so the geometry is measured only after the page has
    // filled the window.
    QTRY_COMPARE(page->size(), window);
    // With three rows of equal height the middle one stands in the board's middle, give or take the
    // pixel a layout gives one row when the height does not divide by three.
    const QWidget* board = card->parentWidget();
    const QWidget* middle = page->card(DisplayScannerPosition::leftCenter);
    // A board 560 pixels high could split into rows of 187, 187 and 186. The middle row then runs
    // from 187 to 373 with its centre at 280, against 279 for the board: one pixel apart.
    QTRY_VERIFY(qAbs(middle->geometry().center().y() - board->contentsRect().center().y()) <= 1);
    QVERIFY(card->rect().contains(card->radio()->geometry()));
    QVERIFY(card->rect().contains(card->arrowRect()));
    QVERIFY(card->rect().contains(card->cameraRect()));
    // Makes sure that a camera is drawn at all, so that the check that it fits the card has
    // something to measure.
    QVERIFY(!card->cameraRect().isEmpty());
  }

  void aFailedUpdateKeepsTheOldCard() {
    auto* page = open<CameraPositionPage>();
    bed_.server().enqueue("PATCH", kPanelPath, refusal());
    QTest::mouseClick(page->card(DisplayScannerPosition::topRight), Qt::LeftButton);
    QTRY_COMPARE(notice(), u"Not accepted"_s);
    // The tapped card does not stay chosen after the refusal: the choice shown is the one the
    // session still holds.
    QVERIFY(page->card(DisplayScannerPosition::bottomCenter)->isChosen());
    QVERIFY(!page->card(DisplayScannerPosition::topRight)->isChosen());
    QCOMPARE(navigator().topName(), CameraPositionPage::routeName());
  }

  void theLastOfTwoQuickTapsStays_data() {
    QTest::addColumn<DisplayScannerPosition>("first");
    QTest::addColumn<DisplayScannerPosition>("second");
    QTest::addColumn<QStringList>("sentPlaces");
    QTest::addColumn<DisplayScannerPosition>("last");
    using P = DisplayScannerPosition;
    QTest::newRow("two other places")
        << P::topLeft << P::topRight << QStringList{u"top-left"_s, u"top-right"_s} << P::topRight;
    // The card shown chosen clears the choice, also while another is on its way.
    QTest::newRow("another place, then the chosen card")
        << P::topLeft << P::bottomCenter << QStringList{u"top-left"_s, u"none"_s} << P::none;
    // The second tap on a place already on its way sends nothing. Taken as a tap on a chosen card,
    // it would have sent "none" and cleared the place.
    QTest::newRow("the same place twice")
        << P::leftCenter << P::leftCenter << QStringList{u"left-center"_s} << P::leftCenter;
  }

  // The second tap comes while the first is still on its way, and the server answers the first last.
  void theLastOfTwoQuickTapsStays() {
    QFETCH(DisplayScannerPosition, first);
    QFETCH(DisplayScannerPosition, second);
    QFETCH(QStringList, sentPlaces);
    QFETCH(DisplayScannerPosition, last);
    auto* page = open<CameraPositionPage>();
    answerTheFirstChangeLast();
    QTest::mouseClick(page->card(first), Qt::LeftButton);
    // The first answer is still held back for 400 ms at this moment, so the page handles this tap
    // with the first change open.
    QTest::mouseClick(page->card(second), Qt::LeftButton);
    QTRY_COMPARE(session()->state().displayPanel->scannerPosition, std::optional(last));
    QTRY_COMPARE(sent().size(), sentPlaces.size());
    // One after the other the two answers take about 400 + 50 = 450 ms, which 500 ms covers.
    QTest::qWait(500); // every answer has arrived by now; none takes the last tap back
    QStringList places;
    for (const QJsonObject& attributes : sent()) {
      places.append(attributes.value(u"scanner_position"_s).toString());
    }
    QCOMPARE(places, sentPlaces);
    QCOMPARE(session()->state().displayPanel->scannerPosition, std::optional(last));
    using P = DisplayScannerPosition;
    // These are the places used in the table. When the last value is `none`, no card matches it
    // and the four must be unchosen.
    for (const P place : {P::topLeft, P::topRight, P::leftCenter, P::bottomCenter}) {
      QCOMPARE(page->card(place)->isChosen(), place == last);
    }
    // The platform has to end with the last place sent, which shows that the requests arrived in
    // the order of the taps.
    QCOMPARE(bed_.platform().panel->value(u"scanner_position"_s).toString(), sentPlaces.last());
  }

  // A panel load leaves before the tap and answers after the tap's own answer, with the panel as it
  // was: once the tapped card shows chosen, neither the page nor the settings list shows the old place.
  void aLoadThatLeftBeforeATapNeverShowsTheOldPlace() {
    using P = DisplayScannerPosition;
    auto* page = open<CameraPositionPage>();
    ScannerSettingsRadio* tapped = page->card(P::topRight);
    QTRY_VERIFY(page->card(P::bottomCenter)->isChosen());
    // The body is built before the tap, so it still names the old place, and the delay brings it
    // in after the tap's own answer.
    bed_.server().enqueue("GET", kPanelPath,
                          FakeAnswer::json(jsonApiDocument(*bed_.platform().panel)).after(400ms));
    auto load = session()->initDisplayPanel();
    // The load has to be at the server before the tap; otherwise it could not be the older of the
    // two.
    QTRY_COMPARE(bed_.server().requestsTo("GET", kPanelPath).size(), 1);
    QList<bool> shown;
    QObject::connect(session().get(), &SessionController::stateChanged, this,
                     [&shown, tapped] { shown.append(tapped->isChosen()); });
    QTest::mouseClick(tapped, Qt::LeftButton);
    QVERIFY(waitForTask(load));
    QTRY_VERIFY(tapped->isChosen());
    QTest::qWait(100); // nothing older follows
    // Looks at the entries from the first true onwards: false, true, true passes, while false,
    // true, false means the old place came back. If the card was never seen chosen, indexOf gives
    // -1, mid returns the whole list and the false entries in it fail the check.
    QVERIFY(!shown.mid(shown.indexOf(true)).contains(false));
    QVERIFY(tapped->isChosen());
    QVERIFY(!page->card(P::bottomCenter)->isChosen());
    QCOMPARE(bed_.platform().panel->value(u"scanner_position"_s).toString(), u"top-right"_s);
    navigator().pop();
    auto* list = qobject_cast<SettingsPage*>(navigator().top());
    // The list was below the page the whole time, so its row has to follow the session as well and
    // not fall back to the late load.
    QTRY_COMPARE(list->cameraRow()->value().value_or(QString()), u"Top right"_s);
  }

  void aNameIsSentAsTypedAndLeadsBackToTheList_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    // Spaces alone are a valid name; only a field with no text at all is refused.
    QTest::newRow("only spaces, with Confirm") << u"   "_s << false;
    QTest::newRow("a name, with Enter") << u" Front desk "_s << true;
  }

  void aNameIsSentAsTypedAndLeadsBackToTheList() {
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    auto* page = open<DisplayNamePage>();
    QCOMPARE(page->field()->text(), u"Reception north"_s);
    // Right after a created code the session still says `request`: the button is not busy for it.
    leaveSessionBusy();
    QVERIFY(!page->confirmButton()->isLoading());
    // Empties the field first, or the typed text would be added to the loaded name.
    page->field()->setText(QString());
    QTest::keyClicks(page->field()->editor(), typed);
    if (enter) {
      QTest::keyClick(page->field()->editor(), Qt::Key_Return);
    } else {
      QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    }
    QTRY_COMPARE(navigator().topName(), SettingsPage::routeName());
    // The name goes out untrimmed: " Front desk " keeps the space at both ends.
    QCOMPARE(sent(), (QList{QJsonObject{{u"name"_s, typed}}}));
    QCOMPARE(notice(), u"Saved"_s);
    auto* list = qobject_cast<SettingsPage*>(navigator().top());
    QTRY_COMPARE(list->displayNameRow()->value().value_or(QString()), typed);
  }

  void anEmptyNameIsRefusedAndAFailureKeepsTheText() {
    auto* page = open<DisplayNamePage>();
    page->field()->setText(QString());
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    // The empty name is refused within the click itself, so there is nothing to wait for, and the
    // log shows that no request was made.
    QCOMPARE(page->field()->error(), std::optional(u"Please check your input"_s));
    QVERIFY(sent().isEmpty());

    bed_.server().enqueue("PATCH", kPanelPath, refusal());
    // The field is still empty from the refused attempt, so it now holds just "Lobby".
    QTest::keyClicks(page->field()->editor(), u"Lobby"_s);
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(notice(), u"Not accepted"_s);
    // After a failure the button has to leave its loading state, so that the same text can be
    // confirmed again.
    QTRY_VERIFY(!page->confirmButton()->isLoading());
    QCOMPARE(navigator().topName(), DisplayNamePage::routeName());
    QCOMPARE(page->field()->text(), u"Lobby"_s);
  }

  void anUnchangedPickStoresTheSameTime_data() {
    QTest::addColumn<WorkTimePage::End>("end");
    QTest::addColumn<QJsonObject>("attributes");
    // The platform's times have seconds and the page shows none: 08:30 on the page is sent as
    // 08:30:00.
    QTest::newRow("from") << WorkTimePage::End::from << QJsonObject{{u"active_from"_s, u"08:30:00"_s}};
    QTest::newRow("to") << WorkTimePage::End::to << QJsonObject{{u"active_to"_s, u"18:00:00"_s}};
  }

  void anUnchangedPickStoresTheSameTime() {
    QFETCH(WorkTimePage::End, end);
    QFETCH(QJsonObject, attributes);
    auto* page = open<WorkTimePage>();
    // These are the panel's own times. Shifted into the device's zone, six hours behind, 08:30
    // would read 02:30.
    QCOMPARE(page->field(WorkTimePage::End::from)->headerText(), u"From: 08:30"_s);
    QCOMPARE(page->field(WorkTimePage::End::to)->headerText(), u"To: 18:00"_s);
    leaveSessionBusy();
    TimePickerDialog* picker = openPicker(page, end);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    QTRY_COMPARE(notice(), u"Saved"_s);
    // Confirming without turning a wheel still sends a change, with the picked end alone and its
    // value as it was.
    QCOMPARE(sent(), QList{attributes});
    QCOMPARE(navigator().topName(), WorkTimePage::routeName());
  }

  void onlyThePickedEndIsSent() {
    auto* page = open<WorkTimePage>();
    TimePickerDialog* picker = openPicker(page, WorkTimePage::End::to);
    // 06:15 lies before the start at 08:30. The page takes it as it is, neither refusing it nor
    // swapping the ends.
    picker->hours()->setValue(6);
    picker->minutes()->setValue(15);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    QTRY_COMPARE(page->field(WorkTimePage::End::to)->headerText(), u"To: 06:15"_s);
    QTRY_COMPARE(notice(), u"Saved"_s);
    // The start is not sent along, so this save cannot overwrite an active_from that was changed
    // elsewhere.
    QCOMPARE(sent(), (QList{QJsonObject{{u"active_to"_s, u"06:15:00"_s}}}));
    navigator().pop();
    auto* list = qobject_cast<SettingsPage*>(navigator().top());
    QTRY_COMPARE(list->workTimeRow()->value().value_or(QString()), u"08:30 - 06:15"_s);
  }

  // The second pick comes while the first is still being saved, and the server answers the first last.
  void theLastOfTwoQuickPicksStays() {
    auto* page = open<WorkTimePage>();
    answerTheFirstChangeLast();
    pick(page, WorkTimePage::End::from, QTime(7, 0));
    // pick() returned as soon as the field showed 07:00, while that save waits 400 ms for its
    // answer, so this pick comes in between.
    pick(page, WorkTimePage::End::from, QTime(9, 15));
    QTRY_COMPARE(sent().size(), 2);
    QTRY_COMPARE(session()->state().displayPanel->activeFrom, std::optional(TimeOfDay{9, 15}));
    // Counted from the second pick at the latest, the answers need about 400 + 50 = 450 ms.
    QTest::qWait(500); // every answer has arrived by now; none takes the last pick back
    QCOMPARE(sent(), (QList{QJsonObject{{u"active_from"_s, u"07:00:00"_s}},
                            QJsonObject{{u"active_from"_s, u"09:15:00"_s}}}));
    QCOMPARE(session()->state().displayPanel->activeFrom, std::optional(TimeOfDay{9, 15}));
    // The field was showing 09:15 before the first answer arrived; that answer, which carries
    // 07:00, must not set it back.
    QCOMPARE(page->field(WorkTimePage::End::from)->headerText(), u"From: 09:15"_s);
    QCOMPARE(bed_.platform().panel->value(u"active_from"_s).toString(), u"09:15:00"_s);
  }

  // 02:30 does not exist in Berlin on the day the clocks go forward, and exists twice when they go back.
  void theTimePickedIsTheTimeSaved_data() {
    QTest::addColumn<QDate>("today");
    QTest::newRow("an ordinary day") << QDate(2027, 3, 21);
    // On this day Berlin's clocks jump from 02:00 to 03:00. A pick turned into a moment in time
    // and back would come out as another hour, such as 03:30.
    QTest::newRow("the clocks go forward") << QDate(2027, 3, 28);
    QTest::newRow("the clocks go back") << QDate(2027, 10, 31);
  }

  void theTimePickedIsTheTimeSaved() {
    QFETCH(QDate, today);
    const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
    // Just after noon exists exactly once on each of these days, so the wall time names one moment
    // and the clock's date in Berlin is the row's date.
    clock_.set(ZonedDateTime::atWallTime(today, QTime(12, 2, 30), berlin)->instant());
    auto* page = open<WorkTimePage>(&clock_);
    pick(page, WorkTimePage::End::from, QTime(2, 30));
    // The first change has reached the server before the second pick starts, which fixes the order
    // of the list compared below.
    QTRY_COMPARE(sent().size(), 1);
    pick(page, WorkTimePage::End::to, QTime(2, 30));
    QTRY_COMPARE(sent().size(), 2);
    QTRY_COMPARE(session()->state().displayPanel->activeTo, std::optional(TimeOfDay{2, 30}));
    QCOMPARE(sent(), (QList{QJsonObject{{u"active_from"_s, u"02:30:00"_s}},
                            QJsonObject{{u"active_to"_s, u"02:30:00"_s}}}));
    QCOMPARE(page->field(WorkTimePage::End::from)->headerText(), u"From: 02:30"_s);
    QCOMPARE(page->field(WorkTimePage::End::to)->headerText(), u"To: 02:30"_s);
  }

  void aCancelledPickerSendsNothing() {
    auto* page = open<WorkTimePage>();
    TimePickerDialog* picker = openPicker(page, WorkTimePage::End::from);
    picker->hours()->setValue(11);
    QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator().topName(), WorkTimePage::routeName());
    // Gives a request sent late the time to show up in the log; checked at once, the empty list
    // would prove little.
    QTest::qWait(100); // nothing is sent after a cancel
    QVERIFY(sent().isEmpty());
    QVERIFY(!app_->notifications().current());
    QCOMPARE(page->field(WorkTimePage::End::from)->headerText(), u"From: 08:30"_s);
  }

  void aFailedSaveKeepsThePickedTime() {
    auto* page = open<WorkTimePage>();
    bed_.server().enqueue("PATCH", kPanelPath, refusal());
    TimePickerDialog* picker = openPicker(page, WorkTimePage::End::from);
    // Only the hour wheel is turned. The minutes stay at the 30 of 08:30, which makes the pick
    // 07:30.
    picker->hours()->setValue(7);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    QTRY_COMPARE(notice(), u"Not accepted"_s);
    // Page and session differ on purpose after a refusal: the field keeps the 07:30 that was
    // picked, while the session stays at the 08:30 the platform holds. The camera page, by
    // contrast, goes back to the old card.
    QCOMPARE(page->field(WorkTimePage::End::from)->headerText(), u"From: 07:30"_s);
    QCOMPARE(session()->state().displayPanel->activeFrom, std::optional(TimeOfDay{8, 30}));
  }

  void theWorkTimeRowReadsTheSameInEnglishAndGerman() {
    // The page itself is not used; opening it loads the panel whose times are read below.
    open<WorkTimePage>();
    const std::optional<DisplayPanel> panel = session()->state().displayPanel;
    const TimePoint now = app_->context().clock().now();
    QCOMPARE(workTimeText(panel, Locale(u"en"), now), u"08:30 - 18:00"_s);
    QCOMPARE(workTimeText(panel, Locale(u"de"), now), u"08:30 - 18:00"_s);
    // Without a panel the text is empty, so the row has nothing to show.
    QCOMPARE(workTimeText(std::nullopt, Locale(u"en"), now), QString());
  }
};

// The device's zone is set by a variable at namespace scope, which is initialised before the
// main() written by this macro creates the application.
QTEST_MAIN(SettingsEditPagesIntegrationTest)
#include "settings_edit_pages_integration_test.moc"
