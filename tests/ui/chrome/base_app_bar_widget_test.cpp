/*
 * Builds the top app bar for one mix of options, panel, look and window width at a time and checks
 * which parts show, where they stand and what they ask for. Most tests go through BarOnPage, which
 * fills the session, drops the printer, lays out page and bar, and shows the window, in that
 * order. The tests of the language button put a TestApp and page together themselves, because the
 * page's language has to be in the options before the bar exists. Later printer and window changes
 * go through the app, and the bar is polled until it follows.
 */
#include "state/print/printer_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/home_button.h"
#include "ui/chrome/language_button.h"
#include "ui/chrome/printer_warning_button.h"
#include "ui/chrome/region_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/start/welcome_page.h"
#include "ui/theming/app_color_theme.h"

#include "support/fixture_panel.h"
#include "support/run_task.h"
#include "support/test_app.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Both hosts come back as expected labels in the region tests, so a change here has to be made
// there too.
const QString kEnvironment = QStringLiteral(
    "WEB_AUTHORITY_EU_CLOUD=cloud.example.com\nWEB_AUTHORITY_EU_PLUS_CLOUD=plus.example.com\n");

// Without a panel the terminal starts on the pairing page, with one on the welcome page.
QString startPageOf(const std::optional<DisplayPanel>& panel) {
  return panel ? WelcomePage::routeName() : PairingPage::routeName();
}

// What a visitor page above the start page asks for (the region belongs to the pairing page).
AppBarOptions visitorPage() {
  AppBarOptions options;
  options.showSettings = true;
  options.showHome = true;
  options.showLanguage = true;
  options.showBack = true;
  options.showPrinterWarning = true;
  // showRegion keeps its default, and partsByPageWindowAndPrinter relies on the region button
  // staying hidden with these options.
  return options;
}

PrinterDeviceModel systemPrinter() {
  // The values go in by position: the two empty optionals stand between the name and the ipp
  // address, so a field added to the model would shift them.
  return {PrinterConnectionType::usb,
          PrinterSourceType::others,
          QStringLiteral("Front desk"),
          std::nullopt,
          std::nullopt,
          QStringLiteral("ipp://localhost/printers/front")};
}

// The bar on top of a page pushed under a name above the first route, in a window of the width. The
// session holds the panel and the terminal has no printer unless the test selects one.
struct BarOnPage {
  // navigator is bound from app, and members are initialised in the order they are declared, so
  // app has to stay above it.
  TestApp app{kEnvironment};
  Navigator& navigator = app.navigator();
  QWidget* page = new QWidget;
  // Parented to page at once, so page has to be declared above it and takes it along when it is
  // deleted.
  QScrollArea* scrolling = new QScrollArea(page);
  BaseAppBar* bar = nullptr;

  BarOnPage(const std::optional<DisplayPanel>& panel, const AppBarOptions& options, const QString& pageName,
            int windowWidth = 1280, const Look& look = {}) {
    // The panel reaches the session before the bar is built, so the bar finds it there from the
    // start.
    if (panel) {
      app.context().session()->updateDisplay(*panel);
    }
    runTask(app.context().printer()->disconnect());
    // The start page and a page above it both get this route beneath them. The stack is two deep
    // in either case, so the tables can show that the page's name decides about back and home, not
    // the depth.
    navigator.push(new QWidget, QStringLiteral("/"));
    auto* column = new QVBoxLayout(page);
    // No margin narrows the bar within its page, so the window widths in the tables are the room
    // its parts have to share.
    column->setContentsMargins(0, 0, 0, 0);
    bar = new BaseAppBar(app.context(), options, look, page);
    column->addWidget(bar);
    // Stretch 1 hands the spare height to the scroll area, which leaves the bar at the height
    // sizesByScreenClass measures.
    column->addWidget(scrolling, 1);
    navigator.push(page, pageName);
    // Sized before it is shown, so the first layout on screen already has the width under test.
    app.window().resize(windowWidth, 800);
    app.window().show();
  }

  // A page language of the page's own, as the pairing page has one.
  static LocalizationScope* pageLocaleOf(QWidget* page, const Locale& locale) {
    // Static, because the language tests need the scope for their options without building a
    // BarOnPage.
    return new LocalizationScope(locale, page);
  }

  // A hidden button fails the test and gets no click. QVERIFY returns from this method alone and
  // the calling test runs on, so callers wait for the button to be visible first.
  void click(QAbstractButton* button) {
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
};

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and _data. The values of a
// row are matched to the columns by order, while QFETCH finds them by column name, so its order in
// the tests is free.
class BaseAppBarTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void partsByPageWindowAndPrinter_data() {
    QTest::addColumn<bool>("paired");
    QTest::addColumn<bool>("onStartPage");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("namesTemplate");
    QTest::addColumn<bool>("printerSelected");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("home");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("warningText");
    // paired, start page, width, template, printer -> back, home, logo, warning, its words
    QTest::newRow("unpaired, any page") << false << false << 1280 << true << false //
                                        << false << false << true << false << false;
    // An unpaired terminal keeps its logo at 810, the width at which a paired page above the start
    // page loses it.
    QTest::newRow("unpaired, narrow") << false << false << 810 << true << false //
                                      << false << false << true << false << false;
    QTest::newRow("start page") << true << true << 1280 << true << false //
                                << false << false << true << true << true;
    // The start page keeps its logo when narrow; only the words of the warning go.
    QTest::newRow("start page, narrow") << true << true << 810 << true << false //
                                        << false << false << true << true << false;
    // 811 is the first width that counts as wide. One pixel less, in the next row, costs this page
    // both the logo and the words of the warning.
    QTest::newRow("page above, 811") << true << false << 811 << true << false //
                                     << true << true << true << true << true;
    QTest::newRow("page above, 810") << true << false << 810 << true << false //
                                     << true << true << false << true << false;
    // With no tile that needs a document printed, a missing printer raises no warning. The last
    // column is not compared in rows without a warning.
    QTest::newRow("no tile names a document") << true << false << 1280 << false << false //
                                              << true << true << true << false << false;
    QTest::newRow("printer selected") << true << false << 1280 << true << true //
                                      << true << true << true << false << false;
  }
  void partsByPageWindowAndPrinter() {
    QFETCH(bool, warning);
    QFETCH(bool, back);
    QFETCH(bool, home);
    QFETCH(bool, logo);
    QFETCH(bool, warningText);
    QFETCH(bool, paired);
    QFETCH(bool, onStartPage);
    QFETCH(int, windowWidth);
    QFETCH(bool, namesTemplate);
    QFETCH(bool, printerSelected);
    std::optional<DisplayPanel> panel;
    if (paired) {
      panel = welcomeStartPanel();
      if (!namesTemplate) {
        // The tiles stay and lose just their template, so the row differs from the others in
        // nothing but the reason to print.
        for (DisplayItem& tile : panel->widgets) {
          tile.documentTemplateId.reset();
        }
      }
    }
    const QString name = onStartPage ? startPageOf(panel) : CheckInPage::routeName();
    // Guards the row itself: under the pairing page's name a paired terminal would be a different
    // case from the one the row describes.
    QVERIFY(!paired || name != PairingPage::routeName());
    BarOnPage on(panel, visitorPage(), name, windowWidth);
    if (printerSelected) {
      // Connected after the bar was built, so the bar has to take the warning back, not merely
      // leave it out at the start.
      QVERIFY(runTask(on.app.context().printer()->connectToDevice(systemPrinter())));
    }
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    BaseAppBar* bar = on.bar;
    QTRY_COMPARE(bar->printerWarning()->isVisible(), warning);
    QTRY_COMPARE(bar->backButton()->isVisible(), back);
    QTRY_COMPARE(bar->homeButton()->isVisible(), home);
    QTRY_COMPARE(bar->logo()->isVisible(), logo);
    // The words mean something only while the warning is up, so hidden warnings skip this
    // comparison.
    if (bar->printerWarning()->isVisible()) {
      QCOMPARE(bar->printerWarning()->showsText(), warningText);
    }
    QVERIFY(bar->settingsButton()->isVisible());
    QVERIFY(!bar->regionButton()->isVisible());
    // Every part fits in the bar, side by side.
    QList<QWidget*> shown;
    // Direct children only: the geometry of a widget deeper down is relative to its own parent and
    // could not be held against the bar's rectangle.
    for (QWidget* part : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      // A part without width takes no room, so it can neither stick out nor overlap.
      if (part->isVisible() && part->width() > 0) {
        QVERIFY2(bar->rect().contains(part->geometry()), qPrintable(part->metaObject()->className()));
        // Comparing each part with those already accepted covers every pair once: three parts take
        // 0 + 1 + 2 comparisons. Parts may touch, since a rectangle from 0 to 9 and one starting
        // at 10 do not intersect.
        for (QWidget* other : shown) {
          QVERIFY(!other->geometry().intersects(part->geometry()));
        }
        shown.append(part);
      }
    }
  }

  void withoutALogoOfTheOperatorsTheTerminalsOwnShows_data() {
    QTest::addColumn<bool>("paired");
    QTest::newRow("no panel yet") << false;
    QTest::newRow("a panel without logos") << true;
  }
  void withoutALogoOfTheOperatorsTheTerminalsOwnShows() {
    QFETCH(bool, paired);
    std::optional<DisplayPanel> panel;
    // The logo, the start logo and the organization's logo are all cleared, since one left over
    // could be shown instead. The fixture has to bring an organization, as it is dereferenced
    // here.
    if (paired) {
      panel = welcomeStartPanel();
      panel->logo.reset();
      panel->startLogo.reset();
      panel->organization->logo.reset();
    }
    Look look;
    // The screen class is set outright, so a window 1280 wide still gets terminal sizes: 0.8 * 128
    // = 102.4, which gives the 102 compared below.
    look.screen = ScreenClass::terminal;
    BarOnPage on(panel, visitorPage(), CheckInPage::routeName(), 1280, look);
    auto* logo = qobject_cast<QLabel*>(on.bar->logo());
    QVERIFY(logo);
    QVERIFY(!logo->pixmap().isNull());
    // 0.8 of the terminal's 128.
    QCOMPARE(logo->pixmap().height(), 102);
  }

  // The bar's height is one control with a gap above and below it: 16 + 40 + 16 = 72 on a phone,
  // 28 + 64 + 28 = 120 on a tablet, 40 + 128 + 40 = 208 on a terminal. A new row has to keep that
  // sum, because the test also expects the controls to start one gap from the top.
  void sizesByScreenClass_data() {
    QTest::addColumn<ScreenClass>("screen");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("inset");
    QTest::newRow("phone") << ScreenClass::phone << 72 << 40 << 16 << 20;
    QTest::newRow("tablet") << ScreenClass::tablet << 120 << 64 << 28 << 40;
    QTest::newRow("fullHD") << ScreenClass::fullHD << 120 << 64 << 28 << 40;
    QTest::newRow("terminal") << ScreenClass::terminal << 208 << 128 << 40 << 80;
  }
  void sizesByScreenClass() {
    QFETCH(ScreenClass, screen);
    QFETCH(int, barHeight);
    QFETCH(int, control);
    QFETCH(int, gap);
    QFETCH(int, inset);
    Look look;
    look.screen = screen;
    // The look carries the screen class, so one window width serves the four rows.
    BarOnPage on(welcomeStartPanel(), visitorPage(), CheckInPage::routeName(), 1280, look);
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    BaseAppBar* bar = on.bar;
    QCOMPARE(bar->height(), barHeight);
    const QRect back = bar->backButton()->geometry();
    QCOMPARE(back, QRect(inset, gap, control, control));
    // The logo follows back after one gap: 40 + 64 + 28 = 132 on a tablet, 80 + 128 + 40 = 248 on
    // a terminal.
    QCOMPARE(bar->logo()->x(), inset + control + gap);
    const QRect language = bar->languageButton()->geometry();
    const QRect home = bar->homeButton()->geometry();
    // QRect::right() is the last column inside the rectangle, so 1 is added to get the outer edge.
    // In a tablet bar 1280 wide the language button ends at 1240.
    QCOMPARE(language.right() + 1, bar->width() - inset);
    QCOMPARE(language.left() - (home.right() + 1), gap);
    QCOMPARE(home.size(), QSize(control, control));
    QCOMPARE(home.top(), gap);
    QCOMPARE(bar->printerWarning()->height(), control);
  }

  // One bar lives through no printer, a printer and no printer again, so the warning has to follow
  // the controller both ways and not just its state at construction.
  void selectingAPrinterHidesTheWarning() {
    BarOnPage on(welcomeStartPanel(), visitorPage(), CheckInPage::routeName());
    QTRY_VERIFY(on.bar->printerWarning()->isVisible());
    // Checked on its own, so that a failed connection is not mistaken for a warning that fails to
    // hide.
    QVERIFY(runTask(on.app.context().printer()->connectToDevice(systemPrinter())));
    QTRY_VERIFY(!on.bar->printerWarning()->isVisible());
    runTask(on.app.context().printer()->disconnect());
    QTRY_VERIFY(on.bar->printerWarning()->isVisible());
  }

  // Crosses the border between 810 and 811 in both directions on a window that is already open.
  void narrowFollowsTheWindowAsItChanges() {
    BarOnPage on(welcomeStartPanel(), visitorPage(), CheckInPage::routeName(), 811);
    QTRY_VERIFY(on.bar->logo()->isVisible());
    on.app.window().resize(810, 800);
    QTRY_VERIFY(!on.bar->logo()->isVisible());
    // Not polled: once the logo has gone, the words of the warning have to be gone as well.
    QVERIFY(!on.bar->printerWarning()->showsText());
    on.app.window().resize(811, 800);
    QTRY_VERIFY(on.bar->logo()->isVisible());
    QVERIFY(on.bar->printerWarning()->showsText());
  }

  // Each part tells what the visitor asked for, and only that; the bar itself moves nowhere.
  void eachPartAsksForItsOwnMove_data() {
    QTest::addColumn<QString>("part");
    // SIGNAL() yields the text form that QSignalSpy accepts, and as a QByteArray it can be
    // compared with the entries of the list in the test.
    QTest::addColumn<QByteArray>("intent");
    QTest::newRow("settings") << "settings" << QByteArray(SIGNAL(settingsRequested()));
    QTest::newRow("printer warning") << "warning" << QByteArray(SIGNAL(printersRequested()));
    QTest::newRow("back") << "back" << QByteArray(SIGNAL(backRequested()));
  }
  void eachPartAsksForItsOwnMove() {
    QFETCH(QString, part);
    QFETCH(QByteArray, intent);
    BarOnPage on(welcomeStartPanel(), visitorPage(), CheckInPage::routeName());
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    BaseAppBar* bar = on.bar;
    // homeRequested is watched although no row expects it, so a part that asked for home by
    // mistake would be noticed. The home button has its own test, because it puts a question
    // first.
    QList<QByteArray> intents{SIGNAL(backRequested()), SIGNAL(homeRequested()), SIGNAL(settingsRequested()),
                              SIGNAL(printersRequested())};
    // A QSignalSpy cannot be copied, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray& each : intents) {
      spies.push_back(std::make_unique<QSignalSpy>(bar, each.constData()));
    }
    // The casts give the branches one common type. A part name other than "settings" or "warning"
    // ends up at the back button, so a new row needs a branch of its own.
    QAbstractButton* button =
        part == QStringLiteral("settings")  ? static_cast<QAbstractButton*>(bar->settingsButton())
        : part == QStringLiteral("warning") ? static_cast<QAbstractButton*>(bar->printerWarning())
                                            : bar->backButton();
    QTRY_VERIFY(button->isVisible());
    on.click(button);
    // The spies stand in the order of the intents. For "settings" the counts have to be 0, 0, 1,
    // 0: the right signal once and the other three not at all.
    for (qsizetype i = 0; i < intents.size(); ++i) {
      QCOMPARE(spies[static_cast<size_t>(i)]->count(), intents[i] == intent ? 1 : 0);
    }
    QCOMPARE(on.navigator.topName(), CheckInPage::routeName());
  }

  // Home asks first; only a confirmed return is asked of the page.
  void homeAsksForTheStartOnlyWhenConfirmed() {
    BarOnPage on(welcomeStartPanel(), visitorPage(), CheckInPage::routeName());
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    QSignalSpy home(on.bar, &BaseAppBar::homeRequested);
    QTRY_VERIFY(on.bar->homeButton()->isVisible());
    on.click(on.bar->homeButton());
    // Read straight after the click, so the question has to be on top by the time the click
    // returns; anything else there makes the cast null.
    auto* dialog = qobject_cast<ReturnToStartDialog*>(on.navigator.top());
    QVERIFY(dialog);
    QCOMPARE(home.count(), 0);
    QTest::mouseClick(dialog->backToStart(), Qt::LeftButton);
    // The confirmation travels back from the dialog to the bar, so the signal is waited for. The
    // page is then on top again, which shows that the dialog closed and the bar left the return to
    // others.
    QTRY_COMPARE(home.count(), 1);
    QTRY_COMPARE(on.navigator.topName(), CheckInPage::routeName());
  }

  // The rows expect the button when it is asked for, a panel allows interaction, and there is a
  // choice: several panel languages or a language of the page itself. Missing one of these three
  // hides it, and a page language does not make up for a missing panel.
  void languageButtonShownWhenItHasAChoice_data() {
    QTest::addColumn<bool>("paired");
    QTest::addColumn<int>("languages");
    QTest::addColumn<bool>("allowInteraction");
    QTest::addColumn<bool>("pageLocale");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("shown");
    QTest::newRow("several languages") << true << 3 << true << false << true << true;
    QTest::newRow("one language") << true << 1 << true << false << true << false;
    QTest::newRow("one language, page language") << true << 1 << true << true << true << true;
    QTest::newRow("scan only, page language") << true << 3 << false << true << true << false;
    QTest::newRow("no panel, page language") << false << 0 << true << true << true << false;
    QTest::newRow("not asked for") << true << 3 << true << true << false << false;
  }
  void languageButtonShownWhenItHasAChoice() {
    QFETCH(bool, asked);
    QFETCH(bool, pageLocale);
    QFETCH(bool, shown);
    QFETCH(bool, paired);
    QFETCH(int, languages);
    QFETCH(bool, allowInteraction);
    std::optional<DisplayPanel> panel;
    if (paired) {
      panel = welcomeStartPanel();
      // mid() takes at most that many from the front, so the fixture has to offer at least two
      // languages for the row "several languages" to hold.
      panel->availableLocales = panel->availableLocales.mid(0, languages);
      panel->allowInteraction = allowInteraction;
    }
    AppBarOptions options;
    options.showLanguage = asked;
    auto* page = new QWidget;
    if (pageLocale) {
      options.pageLocale = BarOnPage::pageLocaleOf(page, Locale(u"en"));
    }
    TestApp app(kEnvironment);
    if (panel) {
      app.context().session()->updateDisplay(*panel);
    }
    auto* bar = new BaseAppBar(app.context(), options, {}, page);
    (new QVBoxLayout(page))->addWidget(bar);
    // The rows share one route name, paired or not, so a difference in the result comes from the
    // columns.
    app.navigator().push(page, PairingPage::routeName());
    app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
    QTRY_COMPARE(bar->languageButton()->isVisible(), shown);
  }

  void languageButtonShowsTheLanguage_data() {
    QTest::addColumn<Locale>("locale");
    QTest::addColumn<bool>("phone");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("flag");
    // The label is the language in capitals. The flag drops the country for de_DE but keeps it for
    // en_US, and a phone shows the label without a flag.
    QTest::newRow("de_DE") << Locale(u"de", u"DE") << false << "DE"
                           << "de";
    QTest::newRow("en_US") << Locale(u"en", u"US") << false << "EN"
                           << "en_US";
    QTest::newRow("fr") << Locale(u"fr") << false << "FR"
                        << "fr";
    QTest::newRow("en_US on a phone") << Locale(u"en", u"US") << true << "EN"
                                      << "";
  }
  void languageButtonShowsTheLanguage() {
    QFETCH(bool, phone);
    QFETCH(QString, label);
    QFETCH(QString, flag);
    QFETCH(Locale, locale);
    TestApp app(kEnvironment);
    app.context().session()->updateDisplay(welcomeStartPanel());
    auto* page = new QWidget;
    AppBarOptions options;
    options.showLanguage = true;
    options.pageLocale = BarOnPage::pageLocaleOf(page, Locale(u"en"));
    Look look;
    look.screen = phone ? ScreenClass::phone : ScreenClass::tablet;
    auto* bar = new BaseAppBar(app.context(), options, look, page);
    // Changed after the bar was built with en, so the labels DE and FR can only appear if the
    // button follows the scope. No events are processed before the comparison, so it has to follow
    // at once.
    options.pageLocale->setLocale(locale);
    LanguageButton* button = bar->languageButton();
    QCOMPARE(button->label(), label);
    QCOMPARE(button->flagCode(), flag);
    // The page was never pushed to a navigator, so the test deletes it, together with the bar
    // inside it, while app and the context given to the bar still exist.
    delete page;
  }

  void regionButtonNamesTheServer_data() {
    QTest::addColumn<QString>("envText");
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("customHost");
    QTest::addColumn<QString>("label");
    const int eu = static_cast<int>(DataHostRegion::euCloud);
    const int euPlus = static_cast<int>(DataHostRegion::euPlusCloud);
    const int custom = static_cast<int>(DataHostRegion::custom);
    QTest::newRow("first cloud") << kEnvironment << eu << ""
                                 << "cloud.example.com";
    QTest::newRow("second cloud") << kEnvironment << euPlus << ""
                                  << "plus.example.com";
    QTest::newRow("custom host") << kEnvironment << custom << "kiosk.example.org:8443"
                                 << "kiosk.example.org:8443";
    QTest::newRow("custom, no host") << kEnvironment << custom << QString() << "";
    // With no environment text there is no cloud host to name, so the label stays empty even
    // though the region is the EU cloud.
    QTest::newRow("installation without the cloud") << QString() << eu << ""
                                                    << "";
  }
  void regionButtonNamesTheServer() {
    QFETCH(int, region);
    QFETCH(QString, envText);
    QFETCH(QString, label);
    QFETCH(QString, customHost);
    // A null string, as in the row without a host, becomes nullopt; other text is handed on as the
    // custom host.
    const DataHostRegionWrapper wrapper{static_cast<DataHostRegion>(region),
                                        customHost.isNull() ? std::nullopt : std::optional(customHost)};
    const EnvironmentUtils environment(EnvFile::parse(envText));
    QCOMPARE(regionHostLabel(environment, wrapper), label);
  }

  // The test chooses neither a panel nor a region, so the label has to come from the session's
  // initial region, which resolves to the first host of kEnvironment.
  void regionButtonFollowsTheSession() {
    AppBarOptions options;
    options.showRegion = true;
    BarOnPage on(std::nullopt, options, PairingPage::routeName());
    QTRY_VERIFY(on.bar->regionButton()->isVisible());
    QCOMPARE(on.bar->regionButton()->label(), QStringLiteral("cloud.example.com"));
  }

  void titleFollowsThePageHeading_data() {
    QTest::addColumn<bool>("followsPageTitle");
    QTest::addColumn<bool>("phone");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("opacityWhileHeadingShows");
    QTest::newRow("tablet, heading in view") << true << false << "Check in" << 0.0;
    QTest::newRow("phone, always") << true << true << "Check in" << 1.0;
    // Off the phone, a title that does not follow a heading is left out of the bar. The label is
    // empty, so its opacity of 1.0 shows nothing.
    QTest::newRow("title alone, tablet") << false << false << "" << 1.0;
    QTest::newRow("title alone, phone") << false << true << "Check in" << 1.0;
  }
  // The argument of setTitleVisible() tells whether the page's own heading is in view, not whether
  // the bar's title is. False therefore brings the bar's title up to 1.0, and true takes it back
  // to the value in the row: 0.0 on a tablet, 1.0 on a phone.
  void titleFollowsThePageHeading() {
    QFETCH(bool, followsPageTitle);
    QFETCH(bool, phone);
    QFETCH(QString, text);
    QFETCH(double, opacityWhileHeadingShows);
    AppBarOptions options;
    options.title = QStringLiteral("Check in");
    options.followsPageTitle = followsPageTitle;
    Look look;
    look.screen = phone ? ScreenClass::phone : ScreenClass::tablet;
    BarOnPage on(welcomeStartPanel(), options, CheckInPage::routeName(), 1280, look);
    BaseAppBar* bar = on.bar;
    QCOMPARE(bar->title()->text(), text);
    // Plain text keeps a title that contains markup from being rendered as rich text.
    QCOMPARE(bar->title()->textFormat(), Qt::PlainText);
    // Compared without waiting: the bar has to start at this opacity, not fade towards it.
    QCOMPARE(bar->titleOpacity(), opacityWhileHeadingShows);
    // The heading scrolls out of view: the bar's title fades in, and out again when it comes back.
    bar->setTitleVisible(false);
    QTRY_COMPARE(bar->titleOpacity(), 1.0);
    bar->setTitleVisible(true);
    QTRY_COMPARE(bar->titleOpacity(), opacityWhileHeadingShows);
  }

  // Once the heading has scrolled away the bar's title stands between back and the logo on the left
  // and the controls on the right, cut short when it does not fit there.
  void theTitleKeepsBetweenTheLogoAndTheControls_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<ScreenClass>("screen");
    QTest::newRow("tablet") << 1024 << ScreenClass::tablet;
    QTest::newRow("wide tablet") << 1280 << ScreenClass::tablet;
    QTest::newRow("full HD") << 1920 << ScreenClass::fullHD;
    QTest::newRow("terminal") << 2160 << ScreenClass::terminal;
  }
  void theTitleKeepsBetweenTheLogoAndTheControls() {
    QFETCH(int, width);
    QFETCH(ScreenClass, screen);
    AppBarOptions options = visitorPage();
    options.title = QStringLiteral("Please answer a few questions about your visit before you go on");
    options.followsPageTitle = true;
    Look look;
    look.screen = screen;
    BarOnPage on(welcomeStartPanel(), options, FormsPage::routeName(), width, look);
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    // Reports the heading as out of view; on these screens the title would otherwise stay at
    // opacity 0.
    on.bar->setTitleVisible(false);
    QTRY_COMPARE(on.bar->titleOpacity(), 1.0);
    // The bar lays out again once its controls have settled; the title is fitted then.
    QTRY_VERIFY(!on.bar->title()->text().isEmpty());
    const QRect logo = on.bar->logo()->geometry();
    const QRect title = on.bar->title()->geometry();
    QVERIFY(on.bar->logo()->isVisible());
    // The logo keeps at least its own width, drawn from its left edge.
    QVERIFY(logo.width() >= on.bar->logo()->sizeHint().width());
    QVERIFY2(title.left() > logo.right(),
             qPrintable(QStringLiteral("%1 over %2").arg(title.left()).arg(logo.right())));
    QVERIFY(title.right() < on.bar->settingsButton()->geometry().left());
    // What does not fit in two lines ends in an ellipsis; none of it is drawn outside the title's place.
    const QString shown = on.bar->title()->text();
    QVERIFY(!shown.isEmpty());
    // The text carries its own line breaks, so each line is measured separately, in the font the
    // title is drawn with.
    const QFontMetrics metrics(on.bar->title()->font());
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
      QVERIFY(metrics.horizontalAdvance(line) <= title.width());
    }
  }

  void aLongTitleEndsInTwoLines() {
    AppBarOptions options;
    options.title =
        QStringLiteral("Enter your e-mail address or scan the QR code of your booking to check in");
    options.followsPageTitle = true;
    options.showBack = true;
    options.showHome = true;
    Look look;
    look.screen = ScreenClass::phone;
    // On a phone the title shows without setTitleVisible(). Back and home take 40 pixels each,
    // which leaves at most 390 - 80 = 310 for it, too little for this sentence in two lines.
    BarOnPage on(welcomeStartPanel(), options, CheckInPage::routeName(), 390, look);
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    const QString shown = on.bar->title()->text();
    // One line break means exactly two lines, and the ellipsis checked next stands for the words
    // that were cut.
    QCOMPARE(shown.count(QLatin1Char('\n')), 1);
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    QVERIFY(!on.bar->title()->geometry().intersects(on.bar->backButton()->geometry()));
    QVERIFY(!on.bar->title()->geometry().intersects(on.bar->homeButton()->geometry()));
  }

  void borderWhileThePageIsScrolled_data() {
    QTest::addColumn<bool>("borderOnScroll");
    QTest::newRow("asked for") << true;
    QTest::newRow("not asked for") << false;
  }
  void borderWhileThePageIsScrolled() {
    QFETCH(bool, borderOnScroll);
    const bool asked = borderOnScroll;
    AppBarOptions options;
    options.borderOnScroll = asked;
    BarOnPage on(welcomeStartPanel(), options, CheckInPage::routeName());
    auto* content = new QWidget;
    // Larger than the window in both directions, so both scroll bars have a range and setValue()
    // takes effect.
    content->setFixedSize(3000, 3000);
    on.scrolling->setWidget(content);
    on.bar->followScrolling(on.scrolling);
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    QScrollBar* vertical = on.scrolling->verticalScrollBar();
    QScrollBar* horizontal = on.scrolling->horizontalScrollBar();
    // Reads the middle pixel of the bar's last row. The position comes from the picture's own
    // size, which may differ from the bar's on a scaled display.
    const auto bottomEdge = [&on] {
      const QImage picture = on.bar->grab().toImage();
      return picture.pixelColor(picture.width() / 2, picture.height() - 1);
    };
    // Taken before any scrolling as the reference, so the test need not know the bar's background
    // colour.
    const QColor resting = bottomEdge();

    // Moving sideways must not count: the border stands for content that has gone up under the
    // bar.
    horizontal->setValue(200);
    QVERIFY(!on.bar->hasBottomBorder());
    // A single pixel is enough to bring the border up.
    vertical->setValue(1);
    QCOMPARE(on.bar->hasBottomBorder(), asked);
    QCOMPARE(bottomEdge(), asked ? AppColorTheme().inactive : resting);
    vertical->setValue(vertical->minimum());
    QVERIFY(!on.bar->hasBottomBorder());
    QCOMPARE(bottomEdge(), resting);
    // A page that stops following its area leaves no border behind.
    vertical->setValue(50);
    // The area still stands at 50 here, so the border has to go because the bar stops following,
    // not because the page is back at its top.
    on.bar->followScrolling(nullptr);
    QVERIFY(!on.bar->hasBottomBorder());
    // A further move would bring the border back if the bar were still listening to the old area.
    vertical->setValue(100);
    QVERIFY(!on.bar->hasBottomBorder());
  }
};

// QTEST_MAIN supplies the QApplication that widgets need. The class has Q_OBJECT in a .cpp, so its
// moc output has to be included below.
QTEST_MAIN(BaseAppBarTest)
#include "base_app_bar_widget_test.moc"
