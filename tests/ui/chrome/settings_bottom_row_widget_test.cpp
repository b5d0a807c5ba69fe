/*
 * Puts a SettingsBottomRow on a page that sits above the root route and checks when it shows and
 * what its button does. Stack builds the app, pushes the two pages and shows the window; each test
 * then calls decide() with a panel or with none and looks at the row. The route on top and the
 * presence of a panel together settle the outcome, so the page has to be pushed before decide() is
 * called.
 */
#include "ui/app/navigator.h"
#include "ui/chrome/settings_bottom_row.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/start/welcome_page.h"

#include "support/fixture_panel.h"
#include "support/test_app.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The row on a page pushed under a name above the first route.
struct Stack {
  // Declared before navigator, which is a reference taken from it: members are initialised in this
  // order.
  TestApp app{{}};
  Navigator& navigator = app.navigator();
  SettingsBottomRow* row;

  explicit Stack(const QString& pageName) {
    navigator.push(new QWidget, QStringLiteral("/"));
    auto* page = new QWidget;
    row = new SettingsBottomRow(app.context(), {}, {}, page);
    navigator.push(page, pageName);
    // isVisible() is true only when every ancestor is shown too, so without this the cases that
    // expect a visible row would fail.
    app.window().show();
  }
};

} // namespace

class SettingsBottomRowTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void shownOnlyOnTheStartPage_data() {
    QTest::addColumn<std::optional<DisplayPanel>>("panel");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("shown");
    const std::optional<DisplayPanel> paired = welcomeStartPanel();
    QTest::newRow("the start page") << paired << WelcomePage::routeName() << true;
    QTest::newRow("another start page pushed above") << paired << ResourceSelectionPage::routeName() << false;
    QTest::newRow("a flow page") << paired << CheckInPage::routeName() << false;
    // Same page as the row above, but with an empty panel: only the missing panel turns the result
    // from false to true.
    QTest::newRow("not paired, any page")
        << std::optional<DisplayPanel>() << CheckInPage::routeName() << true;
  }
  void shownOnlyOnTheStartPage() {
    QFETCH(std::optional<DisplayPanel>, panel);
    QFETCH(QString, page);
    QFETCH(bool, shown);
    Stack stack(page);
    stack.row->decide(panel, {});
    QCOMPARE(stack.row->isVisible(), shown);
  }

  // One row is decided twice, so a row that was hidden must be able to show again.
  void leavesAndComesBackWithTheDecision() {
    const std::optional<DisplayPanel> paired = welcomeStartPanel();
    Stack stack(CheckInPage::routeName());
    stack.row->decide(paired, {});
    QVERIFY(!stack.row->isVisible());
    stack.row->decide(std::nullopt, {});
    QVERIFY(stack.row->isVisible());
  }

  void buttonAsksForTheSettings() {
    Stack stack(PairingPage::routeName());
    stack.row->decide(std::nullopt, {});
    QSignalSpy asked(stack.row, &SettingsBottomRow::settingsRequested);
    QTest::mouseClick(stack.row->button(), Qt::LeftButton, {}, stack.row->button()->rect().center());
    QCOMPARE(asked.count(), 1);
    // The page that holds the row navigates, not the row.
    QCOMPARE(stack.navigator.topName(), PairingPage::routeName());
  }
};

QTEST_MAIN(SettingsBottomRowTest)
#include "settings_bottom_row_widget_test.moc"
