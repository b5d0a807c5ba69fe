/*
 * Clicks the buttons of the app bar, the settings row and a lone home button, and checks where
 * navigateOnIntents takes the Navigator. PageWithChrome builds the common scene: a stack of three
 * routes whose top page holds a bar and a row already wired to navigation. The tests then trigger
 * one control and compare the stack's depth and top name. A window must be exposed before a click,
 * so each test waits for that first.
 */
#include "state/print/printer_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/home_button.h"
#include "ui/chrome/printer_warning_button.h"
#include "ui/chrome/settings_bottom_row.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/pages/settings/printers_page.h"
#include "ui/pages/settings/settings_code_input_page.h"

#include "support/fixture_panel.h"
#include "support/run_task.h"
#include "support/test_app.h"

#include <QTest>
#include <QVBoxLayout>

namespace {

const QString kFirstRoute = QStringLiteral("/");
const QString kFlowPage = QStringLiteral("FlowPage");

// Switches on all four optional parts, so one bar serves every test that needs a button from it.
AppBarOptions everyPart() {
  AppBarOptions options;
  options.showSettings = true;
  options.showHome = true;
  options.showBack = true;
  options.showPrinterWarning = true;
  return options;
}

// A page two routes above the first, holding a bar and a settings row that follow their intents.
struct PageWithChrome {
  // Has to stay the first member: navigator is initialised from it, and members are initialised in
  // the order of their declaration.
  TestApp app{{}};
  Navigator& navigator = app.navigator();
  QWidget* page = new QWidget;
  BaseAppBar* bar = nullptr;
  SettingsBottomRow* row = nullptr;

  explicit PageWithChrome(const std::optional<DisplayPanel>& panel) {
    // Without a panel the session is left as TestApp made it, which the settings row test uses as
    // its unpaired case.
    if (panel) {
      app.context().session()->updateDisplay(*panel);
    }
    // Done before the bar is built, so the printer warning starts out from a disconnected printer.
    runTask(app.context().printer()->disconnect());
    navigator.push(new QWidget, kFirstRoute);
    navigator.push(new QWidget, QStringLiteral("BelowPage"));
    auto* column = new QVBoxLayout(page);
    // The page is parent of both bar and row, so Qt deletes them along with it.
    bar = new BaseAppBar(app.context(), everyPart(), {}, page);
    row = new SettingsBottomRow(app.context(), {}, {}, page);
    column->addWidget(bar);
    column->addWidget(row);
    navigateOnIntents(app.context(), *bar);
    navigateOnIntents(app.context(), *row);
    // Third on the stack, so the tests count from depth 3: going back gives 2, and one more page
    // gives 4.
    navigator.push(page, kFlowPage);
    app.window().show();
  }

  static void click(QAbstractButton* button) {
    // Processes events until the button shows, because a part may become visible only some time
    // after the window does.
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
};

} // namespace

class ChromeNavigationTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void barIntentsLeadWhereTheyShould_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("stack");
    // The two routes under the flow page. The settings row adds two names to them and so expects
    // depth 4 with the code page on top; the back row expects these two alone, with BelowPage on
    // top.
    const QStringList below{kFirstRoute, QStringLiteral("BelowPage")};
    QTest::newRow("settings") << "settings"
                              << below + QStringList{kFlowPage, SettingsCodeInputPage::routeName()};
    // The printer page follows only behind the code page.
    QTest::newRow("printer warning") << "warning"
                                     << below + QStringList{kFlowPage, SettingsCodeInputPage::routeName()};
    QTest::newRow("back") << "back" << below;
  }
  void barIntentsLeadWhereTheyShould() {
    QFETCH(QString, part);
    QFETCH(QStringList, stack);
    PageWithChrome on(welcomeStartPanel());
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    // The getters return different button classes, and the conditional operator needs one common
    // type, hence the casts. A part name other than "settings" or "warning" picks the back button.
    QAbstractButton* button =
        part == QStringLiteral("settings")  ? static_cast<QAbstractButton*>(on.bar->settingsButton())
        : part == QStringLiteral("warning") ? static_cast<QAbstractButton*>(on.bar->printerWarning())
                                            : on.bar->backButton();
    PageWithChrome::click(button);
    // Just the length and the last entry of the expected stack are compared. The names in between
    // make the rows readable but are not checked.
    QTRY_COMPARE(on.navigator.depth(), stack.size());
    QCOMPARE(on.navigator.topName(), stack.last());
  }

  void backWhileCoveredStays() {
    PageWithChrome on(welcomeStartPanel());
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    QTRY_VERIFY(on.bar->backButton()->isVisible());
    on.navigator.push(new QWidget, QStringLiteral("Overlay"), RouteKind::overlay);
    // The signal is emitted directly, as the page lies under the overlay. The depth of 4 is the
    // three routes plus the overlay, so the request removed neither the overlay nor the page.
    Q_EMIT on.bar->backRequested();
    QCOMPARE(on.navigator.depth(), 4);
  }

  void confirmedHomeReturnsToTheFirstRoute() {
    PageWithChrome on(welcomeStartPanel());
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    PageWithChrome::click(on.bar->homeButton());
    // The dialog is itself the navigator's top entry, and it is looked up right after the click,
    // so it has to open within the click's handling.
    auto* dialog = qobject_cast<ReturnToStartDialog*>(on.navigator.top());
    QVERIFY(dialog);
    QTest::mouseClick(dialog->backToStart(), Qt::LeftButton);
    // One confirmation clears the dialog, the flow page and the page below it, leaving the first
    // route.
    QTRY_COMPARE(on.navigator.depth(), 1);
    QCOMPARE(on.navigator.topName(), kFirstRoute);
  }

  void settingsRowOpensTheSettingsCode() {
    PageWithChrome on(std::nullopt);
    QVERIFY(QTest::qWaitForWindowExposed(&on.app.window()));
    // Unpaired, every page counts as the start page, so the row shows.
    on.row->decide(std::nullopt, {});
    PageWithChrome::click(on.row->button());
    QCOMPARE(on.navigator.topName(), SettingsCodeInputPage::routeName());
  }

  void homeButtonOfItsOwnReturnsToTheFirstRoute() {
    TestApp app{{}};
    app.navigator().push(new QWidget, kFirstRoute);
    auto* page = new QWidget;
    auto* home = new HomeButton(app.navigator(), false, {}, page);
    navigateOnIntents(app.context(), *home);
    app.navigator().push(page, kFlowPage);
    app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
    // Unlike the bar's home button, this one is expected to reach the first route within the
    // click, with no dialog to confirm.
    QTest::mouseClick(home, Qt::LeftButton);
    QCOMPARE(app.navigator().depth(), 1);
  }
};

QTEST_MAIN(ChromeNavigationTest)
#include "chrome_navigation_widget_test.moc"
