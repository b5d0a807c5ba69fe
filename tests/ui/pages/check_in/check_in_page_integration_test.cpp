#include "ui/pages/check_in/check_in_page.h"

#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/fake_sound_player.h"
#include "support/fixture_panel.h"
#include "support/open_times.h"
#include "support/placeholder_page.h"
#include "support/qr_frames.h"
#include "support/run_task.h"
#include "support/scripted_frame_source.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/inputs/text_input_next_action.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/time_selection_page.h"
#include "ui/pages/check_in/check_in_entry.h"
#include "ui/pages/check_in/check_in_failure_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/start/welcome_page.h"
#include "ui/pages/status/off_schedule_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(FakeSoundPlayer::Outcome)

namespace {

const QString kScans = u"/api/v1/scans"_s;

// A terminal that checks in and out and lets visitors type, with tiles for the fixture's resources
// "12" and "42", those named bookable. It starts on the welcome page, so a check-in page pushed in a
// test scans at once.
DisplayPanel checkInPanel(ScannerType scanner, const QStringList& bookable = {}) {
  DisplayPanel panel = fixturePanel();
  panel.scannerType = scanner;
  panel.allowCheckIn = true;
  panel.allowCheckout = true;
  panel.allowInteraction = true;
  panel.showStartScreen = true;
  panel.widgets = tilesFor12And42(bookable);
  panel.secondaryWidgets = {};
  return panel;
}

// Keys as a keyboard-wedge scanner sends them to the window: the characters, then Return.
void scan(QWindow* window, const QString& code) {
  for (const QChar character : code) {
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key(character.toUpper().unicode()), QString(character),
                        Qt::NoModifier);
  }
  QTest::keyClick(window, Qt::Key_Return);
}

// What the camera sees: the code held up in the middle.
QVideoFrame cameraPictureOf(const QString& code) {
  const QSize size(640, 480);
  const QPolygonF corners = QPolygonF(QRectF(170, 90, 300, 300)).mid(0, 4);
  return videoFrameOf(qrScene(code, size, corners));
}

QStringList codesScanned(const FakePlatformServer& server) {
  QStringList codes;
  for (const RecordedRequest& request : server.requestsTo("POST", kScans)) {
    codes.append(request.queryValues(u"code"_s));
  }
  return codes;
}

} // namespace

// The check-in page in a window with the real holders against the fake platform over TLS, the
// keyboard-wedge scanner reading the window's keys, and a sound player that plays nothing.
class CheckInPageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestApp> app_;
  FakeSoundPlayer* sounds_ = nullptr;

  // The page on the given panel, over a first page unless it is the first itself.
  CheckInPage* open(const DisplayPanel& panel, const Resource& resource, bool first = false,
                    FakeSoundPlayer::Outcome sound = FakeSoundPlayer::Outcome::heard, bool isCheckIn = true) {
    auto player = std::make_unique<FakeSoundPlayer>(sound);
    sounds_ = player.get();
    app_->context().setSoundPlayer(std::move(player));
    app_->context().session()->updateDisplay(panel);
    if (!runTask(app_->context().resourceDetails()->fetchResourceDetails({u"12"_s, u"42"_s}))) {
      qFatal("the resources did not load");
    }
    Navigator& navigator = app_->navigator();
    if (!first) {
      navigator.push(new PlaceholderPage(WelcomePage::routeName()), WelcomePage::routeName());
    }
    auto* page =
        static_cast<CheckInPage*>(navigator.push(CheckInPage::route(app_->context(), resource, isCheckIn)));
    app_->window().show();
    app_->window().activateWindow();
    if (!QTest::qWaitForWindowExposed(&app_->window())) {
      qFatal("the window did not show");
    }
    QCoreApplication::processEvents();
    return page;
  }

  QWindow* window() { return app_->window().windowHandle(); }

  Resource resource(int index) const {
    return Resource::fromJson(bed_.platform().resources.at(index).toObject());
  }

  void typeEmail(CheckInPage* page, const QString& email) {
    LabeledTextField* field = page->entry()->emailField();
    field->editor()->setFocus();
    QTest::keyClicks(field->editor(), email);
    QTest::mouseClick(page->entry()->nextAction(), Qt::LeftButton);
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    bed_.platform().bookings = {};
    bed_.platform().addBooking(u"b1"_s, u"!TIXb1"_s, u"ada@example.com"_s);
    bed_.platform().addBooking(u"b2"_s, u"!TIXb2"_s, u"bob@example.com"_s);
    bed_.platform().customers = {QJsonObject{{u"type"_s, u"customers"_s},
                                             {u"id"_s, u"c3"_s},
                                             {u"code"_s, u"CUS!c3"_s},
                                             {u"email"_s, u"new@example.com"_s}}};
    bed_.platform().setOnSchedule(u"12"_s, true);
    app_ = std::make_unique<TestApp>(bed_.environment());
  }

  void cleanup() { app_.reset(); }

  // The code taken is the first; one typed while it is handled is dropped, whatever the sound does.
  void aScannedTicketChecksInAndEndsOnTheSuccessPage_data() {
    QTest::addColumn<FakeSoundPlayer::Outcome>("sound");
    QTest::newRow("the sound is heard") << FakeSoundPlayer::Outcome::heard;
    QTest::newRow("the sound fails") << FakeSoundPlayer::Outcome::fails;
    QTest::newRow("the sound never begins") << FakeSoundPlayer::Outcome::neverBegins;
  }

  void aScannedTicketChecksInAndEndsOnTheSuccessPage() {
    QFETCH(FakeSoundPlayer::Outcome, sound);
    open(checkInPanel(ScannerType::hid), Resource{}, false, sound);

    scan(window(), u"!TIXb1"_s);
    scan(window(), u"!TIXb2"_s);

    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), SuccessPage::routeName(), 20000);
    QCOMPARE(app_->navigator().depth(), 2);
    QCOMPARE(codesScanned(bed_.server()), QStringList{u"!TIXb1"_s});
    QCOMPARE(bed_.server().requestsTo("POST", kScans).first().queryValues(u"allowed_resources[]"_s),
             (QStringList{u"12"_s, u"42"_s}));
    QCOMPARE(sounds_->asked(), QStringList{u"sound/check_in_success.mp3"_s});
  }

  void theCheckOutPageChecksOut() {
    open(checkInPanel(ScannerType::hid), Resource{}, false, FakeSoundPlayer::Outcome::heard, false);

    scan(window(), u"!TIXb2"_s);

    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), SuccessPage::routeName(), 20000);
    QCOMPARE(bed_.server().requestsTo("POST", kScans).first().queryValues(u"scan_type"_s),
             QStringList{u"check_out"_s});
  }

  void anAddressWithOneBookingChecksIn() {
    CheckInPage* page = open(checkInPanel(ScannerType::none), Resource{});

    typeEmail(page, u"Ada@Example.com"_s);

    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), SuccessPage::routeName(), 20000);
    QCOMPARE(bed_.server().requestsTo("GET", u"/api/v1/bookings"_s).first().queryValues(u"filter[email]"_s),
             QStringList{u"ada@example.com"_s});
    QCOMPARE(codesScanned(bed_.server()), QStringList{u"!TIXb1"_s});
    // The typed path makes no sound.
    QVERIFY(sounds_->asked().isEmpty());
  }

  // The wedge scanner reads the visitor's keys too: the Return sends the typed address, and the
  // scanner's copy of it as a code is dropped while the address is checked.
  void anAddressSentWithReturnChecksInBesideAWedgeScanner() {
    CheckInPage* page = open(checkInPanel(ScannerType::hid), Resource{});
    page->entry()->emailField()->editor()->setFocus();

    scan(window(), u"ada@example.com"_s);

    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), SuccessPage::routeName(), 20000);
    QCOMPARE(bed_.server().requestsTo("GET", u"/api/v1/bookings"_s).first().queryValues(u"filter[email]"_s),
             QStringList{u"ada@example.com"_s});
    QCOMPARE(codesScanned(bed_.server()), QStringList{u"!TIXb1"_s});
    QVERIFY(bed_.server().requestsTo("GET", u"/api/v1/model-identifiers/find"_s).isEmpty());
    QVERIFY(sounds_->asked().isEmpty());
  }

  void anAddressThatIsNoAddressIsNotSent() {
    CheckInPage* page = open(checkInPanel(ScannerType::none), Resource{});

    typeEmail(page, u"ada@"_s);

    QCOMPARE(page->entry()->emailField()->errorLine()->text(), l10nOf(page).incorrectEmail());
    QTest::qWait(200); // no lookup may follow within a while
    QVERIFY(bed_.server().requestsTo("GET", u"/api/v1/bookings"_s).isEmpty());
    QCOMPARE(app_->navigator().topName(), CheckInPage::routeName());
  }

  void aRefusedTicketOpensTheFailurePageWithItsSound() {
    bed_.platform().scanStatusByCode.insert(u"!TIXb1"_s, u"scanned"_s);
    open(checkInPanel(ScannerType::hid), Resource{});

    scan(window(), u"!TIXb1"_s);

    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), CheckInFailurePage::routeName(), 20000);
    QCOMPARE(app_->navigator().depth(), 3);
    QCOMPARE(sounds_->asked(), (QStringList{u"sound/check_in_success.mp3"_s, u"sound/check_in_error.mp3"_s}));
  }

  // The visitor is back from the success page with the ticket still before the camera.
  void aCodeStillBeforeTheCameraIsNotReadAgainWhenThePageIsBack() {
    QList<QPointer<ScriptedFrameSource>> cameras;
    QVideoFrame shown = cameraPictureOf(u"!TIXb1"_s);
    app_->context().scanners().setFrameSources([&cameras, &shown] {
      auto camera = std::make_unique<ScriptedFrameSource>();
      camera->show(shown);
      cameras.append(camera.get());
      return camera;
    });
    open(checkInPanel(ScannerType::camera), Resource{}, true);
    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), SuccessPage::routeName(), 20000);

    app_->navigator().popToFirst();

    QTRY_COMPARE(cameras.size(), 2);
    QPointer<ScriptedFrameSource> camera = cameras.last();
    QTRY_VERIFY_WITH_TIMEOUT(camera && camera->framesTaken() >= 5, 20000);
    QCOMPARE(app_->navigator().topName(), CheckInPage::routeName());
    QCOMPARE(codesScanned(bed_.server()), QStringList{u"!TIXb1"_s});
    // Another code is read at once.
    shown = cameraPictureOf(u"!TIXb2"_s);
    camera->show(shown);
    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), SuccessPage::routeName(), 20000);
    QCOMPARE(codesScanned(bed_.server()), (QStringList{u"!TIXb1"_s, u"!TIXb2"_s}));
  }

  // An address without a booking: where the terminal books on the spot, the booking starts.
  void anUnknownAddressLeadsOnByWhatTheTerminalOffers_data() {
    QTest::addColumn<QString>("resourceId");
    QTest::addColumn<QStringList>("bookable");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("page");
    QTest::newRow("check-in only") << QString() << QStringList{u"12"_s} << true
                                   << CheckInFailurePage::routeName();
    QTest::newRow("one bookable resource")
        << u"allow"_s << QStringList{u"12"_s} << true << TimeSelectionPage::routeName();
    QTest::newRow("one bookable resource, closed")
        << u"allow"_s << QStringList{u"12"_s} << false << OffSchedulePage::routeName();
    QTest::newRow("several bookable resources")
        << u"allow"_s << QStringList{u"12"_s, u"42"_s} << true << ResourceSelectionPage::routeName();
  }

  void anUnknownAddressLeadsOnByWhatTheTerminalOffers() {
    QFETCH(QString, resourceId);
    QFETCH(QStringList, bookable);
    QFETCH(bool, open);
    QFETCH(QString, page);
    bed_.platform().setOnSchedule(u"12"_s, open);
    offerTimesFromNow(bed_.server());
    Resource placeholder;
    placeholder.id = resourceId;
    CheckInPage* checkIn = this->open(checkInPanel(ScannerType::none, bookable), placeholder);

    typeEmail(checkIn, u"new@example.com"_s);

    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), page, 20000);
  }

  // A customer without a booking goes on to choose a resource; the way back finds the page ready.
  void theEntryIsBackAfterTheHandOverToTheResourceChoice() {
    CheckInPage* page = open(checkInPanel(ScannerType::hid, {u"12"_s}), resource(0), true);

    scan(window(), u"CUS!c3"_s);
    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), ResourceSelectionPage::routeName(), 20000);
    app_->navigator().pop();

    QTRY_COMPARE(app_->navigator().topName(), CheckInPage::routeName());
    QVERIFY(!page->showsProgress());
    QVERIFY(!page->entry()->nextAction()->isLoading());
    scan(window(), u"!TIXb1"_s);
    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), SuccessPage::routeName(), 20000);
    QCOMPARE(codesScanned(bed_.server()), QStringList{u"!TIXb1"_s});
  }

  // The visitor leaves the booking the page led to; its times arrive for nobody.
  void aLateStateOfAnAbandonedFlowLeadsNowhere() {
    offerTimesFromNow(bed_.server(), 1500ms);
    CheckInPage* page = open(checkInPanel(ScannerType::hid, {u"12"_s}), resource(0), true);

    typeEmail(page, u"new@example.com"_s);
    QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), TimeSelectionPage::routeName(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!bed_.server().requestsTo("GET", u"/api/v1/intervals/start"_s).isEmpty(), 20000);
    app_->navigator().popToFirst();

    // The times are on their way back.
    QTest::qWait(2500); // fixed window: they arrive within it and must lead nowhere
    QCOMPARE(app_->navigator().topName(), CheckInPage::routeName());
    QCOMPARE(app_->navigator().depth(), 1);
    QVERIFY(!page->entry()->nextAction()->isLoading());
  }
};

QTEST_MAIN(CheckInPageIntegrationTest)
#include "check_in_page_integration_test.moc"
