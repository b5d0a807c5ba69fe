/*
 * Opens one of the three start pages with a chosen panel, presses it and checks which page
 * follows. panelWith() turns flags and bookable resources into a panel; open() gives it to the
 * session, loads the resources, pushes the page and shows the window, and press() then clicks. The
 * outcome is read from the navigator, from the widgets' geometry and from the requests the fake
 * server received. init() resets the platform and builds a new app each time, so no test inherits
 * a stack or a language from another.
 */
#include "ui/pages/start/check_in_out_gateway_page.h"
#include "ui/pages/start/check_in_welcome_page.h"
#include "ui/pages/start/welcome_page.h"

#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/fixture_panel.h"
#include "support/open_times.h"
#include "support/run_task.h"
#include "support/shown_window.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/chrome/home_button.h"
#include "ui/chrome/language_selection_tile.h"
#include "ui/chrome/settings_bottom_row.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/layout/fixed_height_grid_layout.h"
#include "ui/modals/language_selection_menu.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/start/entry_choice.h"
#include "ui/pages/start/entry_page_frame.h"
#include "ui/pages/start/start_language_grid.h"

#include <QJsonArray>
#include <QScrollArea>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// What a panel allows, as the operator sets it.
struct Flags {
  // Everything is off by default, so a test names only the flags it turns on.
  bool checkIn = false;
  bool checkOut = false;
  bool booking = false;
  bool anonymous = false;
};

// A panel with tiles for the fixture's resources "12" and "42" (those named bookable allow booking),
// the loaded ones being `loaded`.
DisplayPanel panelWith(const Flags& flags, const QStringList& bookable, bool startScreen = true) {
  // What is not set below keeps the fixture's value, the languages among them; tests that depend
  // on those replace them afterwards.
  DisplayPanel panel = fixturePanel();
  panel.allowCheckIn = flags.checkIn;
  panel.allowCheckout = flags.checkOut;
  panel.allowBooking = flags.booking;
  panel.allowAnonymousBooking = flags.anonymous;
  // The same for every test, so that differences in the outcome come from the flags, the tiles and
  // the start screen.
  panel.allowInteraction = true;
  panel.showStartScreen = startScreen;
  panel.closed = false;
  panel.widgets = tilesFor12And42(bookable);
  panel.secondaryWidgets = {};
  return panel;
}

// Resource 12's one service takes a fixed time, so a started booking waits for the times and then
// books at once; resource 42 gets one too.
void fixedServices(QJsonArray& resources) {
  // Qt's JSON objects and arrays are values, so each level taken out here is a copy. The change
  // has to be written back from the inside out: service, services, resource, and last the
  // platform's array.
  QJsonObject first = resources.at(0).toObject();
  QJsonArray services = first.value(u"services"_s).toArray();
  QJsonObject service = services.at(0).toObject();
  service.insert(u"has_flexible_duration"_s, false);
  // With 30 as both the least and the most, no duration is left for the visitor to choose.
  service.insert(u"min_duration"_s, 30);
  service.insert(u"max_duration"_s, 30);
  services.replace(0, service);
  first.insert(u"services"_s, services);
  resources.replace(0, first);
  QJsonObject second = resources.at(1).toObject();
  // Resource 42 gets the edited copy as its only service, in place of whatever it had.
  second.insert(u"services"_s, QJsonArray{service});
  resources.replace(1, second);
}

// Selects the route that open() pushes.
enum class Entry { welcome, gateway, checkInWelcome };
// The button pressed: the welcome page's tap, or the first or the second of the entry's choice.
enum class Press { tap, first, second };

} // namespace

// Lets the data columns carry these types; as template specializations they cannot stand inside
// the unnamed namespace.
Q_DECLARE_METATYPE(Flags)
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Press)

// The three start pages in a window with the real session, resource and flow holders against the
// fake platform over TLS, pressed with real mouse events.
class StartPagesIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestApp> app_;

  QWidget* open(Entry entry, const DisplayPanel& panel, const QStringList& loaded, QSize size = {1280, 800}) {
    // The panel and the resources go in before the route is built, so the page is created with the
    // state under test.
    app_->context().session()->updateDisplay(panel);
    if (!loaded.isEmpty() && !runTask(app_->context().resourceDetails()->fetchResourceDetails(loaded))) {
      // QVERIFY returns without a value and so cannot be used in a function that returns a page.
      // qFatal ends the whole program instead of letting a test run on without its resources.
      qFatal("the resources did not load");
    }
    AppContext& app = app_->context();
    const PageRoute route = entry == Entry::welcome   ? WelcomePage::route(app)
                            : entry == Entry::gateway ? CheckInOutGatewayPage::route(app)
                                                      : CheckInWelcomePage::route(app);
    QWidget* page = app_->navigator().push(route);
    showExposed(app_->window(), size);
    // Handles the events still queued after showing, so that sizes and positions are up to date
    // when a test clicks or measures.
    QCoreApplication::processEvents();
    return page;
  }

  static void press(QWidget* page, Press press) {
    if (press == Press::tap) {
      // The welcome page is pressed anywhere rather than on a button, so the middle is taken: 640,
      // 400 for a page of 1280 by 800.
      QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() / 2, page->height() / 2));
      return;
    }
    // A page that is not the gateway is taken for a CheckInWelcomePage without a check, so first
    // and second must not be used with the welcome page.
    EntryChoice* choice = qobject_cast<CheckInOutGatewayPage*>(page)
                              ? static_cast<CheckInOutGatewayPage*>(page)->choice()
                              : static_cast<CheckInWelcomePage*>(page)->choice();
    QTest::mouseClick(press == Press::first ? choice->first() : choice->second(), Qt::LeftButton);
  }

  static bool showsLoading(QWidget* page) {
    if (auto* welcome = qobject_cast<WelcomePage*>(page)) {
      return welcome->showsLoading();
    }
    if (auto* gateway = qobject_cast<CheckInOutGatewayPage*>(page)) {
      return gateway->showsLoading();
    }
    // The check-in welcome page has no loading view to ask about.
    return false;
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    // After the reset, which would undo the edit, and before the app exists, so the first fetch
    // already brings the fixed services.
    fixedServices(bed_.platform().resources);
    app_ = std::make_unique<TestApp>(bed_.environment());
  }

  void cleanup() { app_.reset(); }

  // Empty `pushed`: the booking of the only bookable resource starts on the page, which shows the
  // loading view where it has one, and ends on the success page.
  void eachEntryLeadsWhereThePanelSays_data() {
    // `loaded` lists the resources fetched before the press and `bookable` those whose tile allows
    // booking. The two differ in some rows on purpose.
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<Press>("press");
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QStringList>("bookable");
    QTest::addColumn<QString>("pushed");
    const QStringList one{u"12"_s};
    const QStringList two{u"12"_s, u"42"_s};
    const Flags checkIn{.checkIn = true};
    const Flags checkInOut{.checkIn = true, .checkOut = true};
    const Flags everything{.checkIn = true, .checkOut = true, .booking = true, .anonymous = true};
    const Flags checkInAndBook{.checkIn = true, .booking = true, .anonymous = true};
    const Flags bookOnly{.booking = true, .anonymous = true};
    const Flags bookAndOut{.checkOut = true, .booking = true, .anonymous = true};
    QTest::newRow("welcome, check-in only")
        << Entry::welcome << Press::tap << checkIn << one << one << CheckInPage::routeName();
    QTest::newRow("welcome, check-in and out")
        << Entry::welcome << Press::tap << checkInOut << one << one << CheckInOutGatewayPage::routeName();
    QTest::newRow("welcome, check-in and booking")
        << Entry::welcome << Press::tap << checkInAndBook << one << one << CheckInWelcomePage::routeName();
    QTest::newRow("welcome, booking only, one bookable")
        << Entry::welcome << Press::tap << bookOnly << one << one << QString();
    // Two resources are loaded and one is bookable, and the welcome page still asks which. The
    // check-in welcome page, given the same two lists further down, books at once.
    QTest::newRow("welcome, booking only, two loaded")
        << Entry::welcome << Press::tap << bookOnly << two << one << ResourceSelectionPage::routeName();
    QTest::newRow("welcome, booking and check-out, one bookable")
        << Entry::welcome << Press::tap << bookAndOut << one << one << CheckInOutGatewayPage::routeName();
    QTest::newRow("gateway, check-in and out")
        << Entry::gateway << Press::first << checkInOut << one << one << CheckInPage::routeName();
    // With booking allowed as well, the first button cannot go straight to check-in: the visitor
    // is first asked on the check-in welcome page.
    QTest::newRow("gateway, everything")
        << Entry::gateway << Press::first << everything << one << one << CheckInWelcomePage::routeName();
    QTest::newRow("gateway, booking and check-out, one bookable")
        << Entry::gateway << Press::first << bookAndOut << one << one << QString();
    QTest::newRow("gateway, booking and check-out, two loaded")
        << Entry::gateway << Press::first << bookAndOut << two << two << ResourceSelectionPage::routeName();
    // Check-out uses the same route name as check-in, so the test looks at the page itself too.
    QTest::newRow("gateway, check-out")
        << Entry::gateway << Press::second << everything << one << one << CheckInPage::routeName();
    QTest::newRow("check-in welcome, with appointment")
        << Entry::checkInWelcome << Press::first << checkInAndBook << one << one << CheckInPage::routeName();
    QTest::newRow("check-in welcome, without appointment, one bookable")
        << Entry::checkInWelcome << Press::second << checkInAndBook << two << one << QString();
    QTest::newRow("check-in welcome, without appointment, two bookable")
        << Entry::checkInWelcome << Press::second << checkInAndBook << two << two
        << ResourceSelectionPage::routeName();
    // With nothing bookable no booking starts; the press leads to the selection page, just as with
    // two.
    QTest::newRow("check-in welcome, without appointment, none bookable")
        << Entry::checkInWelcome << Press::second << checkInAndBook << two << QStringList{}
        << ResourceSelectionPage::routeName();
  }

  void eachEntryLeadsWhereThePanelSays() {
    QFETCH(Entry, entry);
    QFETCH(Press, press);
    QFETCH(Flags, flags);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, bookable);
    QFETCH(QString, pushed);
    // The times are held back for 800 ms, which leaves room to see the loading view and to press
    // again before the booking goes on.
    offerTimesFromNow(bed_.server(), 800ms);
    QWidget* page = open(entry, panelWith(flags, bookable), loaded);
    Navigator& navigator = app_->navigator();
    const QString own = navigator.topName();

    // The fetched column `press` hides the method of that name, hence the `this->`.
    this->press(page, press);

    if (!pushed.isEmpty()) {
      QCOMPARE(navigator.topName(), pushed);
      // The entry page and the one page pushed onto it.
      QCOMPARE(navigator.depth(), 2);
      if (press == Press::second && entry == Entry::gateway) {
        // The route name alone would also accept the check-in page here, so the page must not
        // match the route built with true.
        QVERIFY(!navigator.shows(navigator.top(), CheckInPage::route(app_->context(), Resource{}, true)));
      }
      return;
    }
    QCOMPARE(navigator.topName(), own);
    // Once this request has arrived the booking is under way and waits for its delayed answer.
    QTRY_VERIFY_WITH_TIMEOUT(!bed_.server().requestsTo("GET", u"/api/v1/intervals/start"_s).isEmpty(), 20000);
    QCOMPARE(showsLoading(page), entry != Entry::checkInWelcome);
    // Another press while the booking starts changes nothing.
    this->press(page, press);
    QTRY_COMPARE_WITH_TIMEOUT(navigator.topName(), SuccessPage::routeName(), 20000);
    // A second booking started by the second press would have asked for the times again and made
    // this 2.
    QCOMPARE(bed_.server().requestsTo("GET", u"/api/v1/intervals/start"_s).size(), 1);
  }

  // The visitor started a booking on the first page, went on to check in instead and came home
  // while the times were on their way: they arrive for nobody, and the next press starts afresh.
  void aBookingAbandonedByGoingHomeLeadsNowhere() {
    // The answer takes 1500 ms, enough to go to check-in and back first. The fixed wait of 2500 ms
    // below outlasts it, so a late push would show.
    offerTimesFromNow(bed_.server(), 1500ms);
    // Opened without a start screen, the page is itself the start page and does not time out
    // during the long wait.
    QWidget* page = open(Entry::checkInWelcome,
                         panelWith({.checkIn = true, .booking = true, .anonymous = true}, {u"12"_s}, false),
                         {u"12"_s, u"42"_s});
    Navigator& navigator = app_->navigator();
    press(page, Press::second);
    QTRY_VERIFY_WITH_TIMEOUT(!bed_.server().requestsTo("GET", u"/api/v1/intervals/start"_s).isEmpty(), 20000);
    press(page, Press::first);
    QCOMPARE(navigator.topName(), CheckInPage::routeName());
    navigator.popToFirst();

    // The times come back within this wait.
    QTest::qWait(2500); // fixed window: they must push no page
    QCOMPARE(navigator.depth(), 1);
    QCOMPARE(navigator.topName(), CheckInWelcomePage::routeName());

    // Offers the times afresh, now without the long delay, for the second booking.
    offerTimesFromNow(bed_.server());
    press(page, Press::second);
    QTRY_COMPARE_WITH_TIMEOUT(navigator.topName(), SuccessPage::routeName(), 20000);
    // One request from the abandoned booking and one from the new press.
    QCOMPARE(bed_.server().requestsTo("GET", u"/api/v1/intervals/start"_s).size(), 2);
  }

  void theLanguageTilesFollowThePanelsLanguages_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<bool>("others");
    QTest::newRow("none") << QStringList{} << 0 << false;
    // A single language leaves nothing to choose, so the grid is hidden just as with none.
    QTest::newRow("one") << QStringList{u"en"_s} << 0 << false;
    QTest::newRow("two") << QStringList{u"en"_s, u"de"_s} << 2 << false;
    QTest::newRow("four") << QStringList{u"en"_s, u"de"_s, u"fr"_s, u"it"_s} << 4 << false;
    // There are at most four tiles. With five languages the last place goes to the tile without a
    // locale, which stands for the others.
    QTest::newRow("five") << QStringList{u"en"_s, u"de"_s, u"fr"_s, u"it"_s, u"nl"_s} << 4 << true;
  }

  void theLanguageTilesFollowThePanelsLanguages() {
    QFETCH(QStringList, languages);
    QFETCH(int, tiles);
    QFETCH(bool, others);
    DisplayPanel panel = panelWith({.checkIn = true, .booking = true, .anonymous = true}, {u"12"_s});
    panel.availableLocales.clear();
    for (const QString& code : languages) {
      panel.availableLocales.append(Locale(code));
    }
    auto* page = static_cast<CheckInWelcomePage*>(open(Entry::checkInWelcome, panel, {u"12"_s}));
    QCOMPARE(page->languages()->isVisible(), tiles > 0);
    // Nothing more to measure, and the list accesses below need at least two tiles.
    if (tiles == 0) {
      return;
    }
    const QList<LanguageSelectionTile*> shown = page->languages()->tiles();
    QCOMPARE(shown.size(), tiles);
    // Only the tile for the other languages has no locale, and it comes last.
    QCOMPARE(!shown.last()->locale().has_value(), others);
    // Two columns of 88 high tiles, 20 apart.
    QCOMPARE(shown.at(0)->height(), 88);
    // QRect::right() is the last pixel inside the tile, hence the extra 1. A tile at x 0 that is
    // 300 wide ends at 299, and with the next at 320 the gap is 320 - 299 - 1 = 20.
    QCOMPARE(shown.at(1)->x() - shown.at(0)->geometry().right() - 1, 20);
    QCOMPARE(shown.at(1)->y(), shown.at(0)->y());

    // Another language builds the tiles anew, each on screen.
    runTask(app_->context().session()->updateLanguage(panel.availableLocales.at(1)));
    // The old pointers are only compared, not followed, because the tiles behind them are
    // replaced.
    QTRY_VERIFY(!page->languages()->tiles().isEmpty() && page->languages()->tiles().first() != shown.first());
    for (LanguageSelectionTile* tile : page->languages()->tiles()) {
      QVERIFY(tile->isVisible());
    }
    // The tiles keep the order of the panel's languages, so the second language chosen above is
    // the second tile.
    QVERIFY(page->languages()->tiles().at(1)->isCurrent());
  }

  void theLanguageGridHasItsColumnsByScreen_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("height");
    // A low, wide window puts all four languages in one row; the same phone held upright gets two
    // rows of two.
    QTest::newRow("phone, sideways") << QSize(900, 420) << 4 << 72;
    QTest::newRow("phone, upright") << QSize(420, 900) << 2 << 72;
    QTest::newRow("tablet") << QSize(1100, 800) << 2 << 88;
    // Tiles are twice as high here as on the tablet, 176 against 88, though the columns stay at
    // two.
    QTest::newRow("terminal") << QSize(1200, 1920) << 2 << 176;
  }

  void theLanguageGridHasItsColumnsByScreen() {
    QFETCH(QSize, window);
    QFETCH(int, columns);
    QFETCH(int, height);
    DisplayPanel panel = panelWith({.checkIn = true, .booking = true, .anonymous = true}, {u"12"_s});
    // Exactly four languages, so that four columns can be filled and no tile for the others
    // appears.
    panel.availableLocales = {Locale(u"en"_s), Locale(u"de"_s), Locale(u"fr"_s), Locale(u"it"_s)};
    auto* page = static_cast<CheckInWelcomePage*>(open(Entry::checkInWelcome, panel, {u"12"_s}, window));
    QTRY_COMPARE(page->languages()->grid()->grid().columns, columns);
    QCOMPARE(page->languages()->grid()->grid().itemHeight, height);
    QTRY_COMPARE(page->languages()->tiles().first()->height(), height);
    // The two buttons of the choice stand one above the other in the upright phone window only.
    QCOMPARE(page->choice()->isStacked(), window == QSize(420, 900));
  }

  // Seven languages on the start page, in the program's own window and at every screen class: each
  // tile scrolls wholly into view between the bar and the settings row, and a tap there reaches it.
  // Tapped from the last, each one changes something: the others' menu opens, then each language
  // becomes the session's.
  void everyLanguageTileCanBeScrolledToAndTapped_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("the program's window") << QSize(1300, 720);
    QTest::newRow("phone, upright") << QSize(390, 844);
    QTest::newRow("phone, sideways") << QSize(844, 390);
    QTest::newRow("tablet") << QSize(1100, 800);
    QTest::newRow("tablet, upright") << QSize(768, 1024);
    QTest::newRow("full HD") << QSize(1920, 1080);
    QTest::newRow("terminal, upright") << QSize(1200, 1920);
    QTest::newRow("terminal") << QSize(2560, 1440);
  }

  void everyLanguageTileCanBeScrolledToAndTapped() {
    QFETCH(QSize, window);
    // Without a start screen this is the start page, which is what brings up the settings row that
    // narrows the view.
    DisplayPanel panel =
        panelWith({.checkIn = true, .booking = true, .anonymous = true}, {u"12"_s, u"42"_s}, false);
    panel.availableLocales.clear();
    for (const char16_t* code : {u"en", u"de", u"fr", u"it", u"tr", u"uk", u"hu"}) {
      panel.availableLocales.append(Locale(QString::fromUtf16(code)));
    }
    auto* page =
        static_cast<CheckInWelcomePage*>(open(Entry::checkInWelcome, panel, {u"12"_s, u"42"_s}, window));
    // The row takes its height from the scrolled area, so it has to be there before anything is
    // measured.
    QTRY_VERIFY(page->frame()->settingsRow()->isVisible());
    QScrollArea* scroll = page->frame()->scrollArea();
    QWidget& shown = app_->window();
    const int tiles = static_cast<int>(page->languages()->tiles().size());
    // Seven languages give three tiles of their own and the one for the others.
    QCOMPARE(tiles, 4);
    for (int index = tiles - 1; index >= 0; --index) {
      // Fetched anew in each round, since a change of language replaces the tiles.
      LanguageSelectionTile* tile = page->languages()->tiles().at(index);
      // Margins of 0 scroll just far enough to bring the tile's edge into view, so a view too
      // short for a tile fails below.
      scroll->ensureWidgetVisible(tile, 0, 0);
      QCoreApplication::processEvents();
      // In the window's coordinates, so that a tile outside the scrolled content fails rather than crashes.
      const QRect place(tile->mapTo(&shown, QPoint(0, 0)), tile->size());
      // Taken in the same coordinates as the tile, so that the two rectangles can be compared.
      const QRect view(scroll->viewport()->mapTo(&shown, QPoint(0, 0)), scroll->viewport()->size());
      QVERIFY2(view.contains(place), qPrintable(QStringLiteral("tile %1").arg(index)));
      const QPoint middle = tile->mapTo(&shown, tile->rect().center());
      // Finds the innermost widget at that point, as a real tap would. If the bar or the settings
      // row covered the tile, it would be found instead and the next check would fail.
      QWidget* hit = shown.childAt(middle);
      QVERIFY2(hit == tile || tile->isAncestorOf(hit), qPrintable(QStringLiteral("tile %1").arg(index)));
      // The click goes to the widget found, with the point converted to its own coordinates.
      QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&shown, middle));
      if (const std::optional<Locale> language = tile->locale()) {
        QTRY_COMPARE(app_->context().session()->state().locale, *language);
      } else {
        QTRY_COMPARE(app_->navigator().topName(), LanguageSelectionMenu::routeName());
        // Closes the menu again, because the next round taps a tile on the page beneath it.
        app_->navigator().pop();
        QTRY_COMPARE(app_->navigator().topName(), CheckInWelcomePage::routeName());
      }
    }
  }

  // Behind a start screen an entry page closes itself after the inactivity time; as the start page
  // it stays.
  void anEntryPageTimesOutOnlyBehindAStartScreen_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<bool>("startScreen");
    QTest::newRow("check-in welcome, start screen") << Entry::checkInWelcome << true;
    QTest::newRow("check-in welcome, none") << Entry::checkInWelcome << false;
    QTest::newRow("gateway, start screen") << Entry::gateway << true;
    QTest::newRow("gateway, none") << Entry::gateway << false;
  }

  void anEntryPageTimesOutOnlyBehindAStartScreen() {
    QFETCH(Entry, entry);
    QFETCH(bool, startScreen);
    TimerDurations durations;
    durations.inactivityTimeout = 300ms;
    // Replaces the app from init(), as the durations are handed over when an app is built.
    app_ = std::make_unique<TestApp>(bed_.environment(), nullptr, durations);
    // A bare widget under the welcome page's name plays the page beneath, so a timeout can be told
    // by that name coming back on top.
    app_->navigator().push(new QWidget, WelcomePage::routeName());
    open(entry,
         panelWith({.checkIn = true, .checkOut = true, .booking = true, .anonymous = true}, {u"12"_s},
                   startScreen),
         {u"12"_s});
    if (startScreen) {
      // Ten times the inactivity time of 300 ms, to leave room for a slow machine.
      QTRY_COMPARE_WITH_TIMEOUT(app_->navigator().topName(), WelcomePage::routeName(), 3000);
    } else {
      QTest::qWait(1000); // fixed window: far longer than the inactivity time, which must not return
      // The bare widget and the entry page are both still there; a timeout would have left 1.
      QCOMPARE(app_->navigator().depth(), 2);
    }
  }

  void theSettingsRowShowsOnTheStartPageOnly_data() {
    QTest::addColumn<bool>("startScreen");
    QTest::addColumn<bool>("shown");
    QTest::newRow("the gateway is the start page") << false << true;
    QTest::newRow("behind the start screen") << true << false;
  }

  void theSettingsRowShowsOnTheStartPageOnly() {
    QFETCH(bool, startScreen);
    QFETCH(bool, shown);
    // No booking and no bookable tile are needed, as check-in and check-out are enough for the
    // gateway.
    const DisplayPanel panel = panelWith({.checkIn = true, .checkOut = true}, {}, startScreen);
    auto* page = static_cast<CheckInOutGatewayPage*>(open(Entry::gateway, panel, {u"12"_s}));
    QTRY_COMPARE(page->frame()->settingsRow()->isVisible(), shown);
    // The home button is the settings row's opposite: it shows only where there is a start page to
    // go back to.
    QCOMPARE(page->frame()->appBar()->homeButton()->isVisible(), !shown);
  }
};

QTEST_MAIN(StartPagesIntegrationTest)
#include "start_pages_integration_test.moc"
