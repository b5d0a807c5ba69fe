/*
 * These tests cover two questions about the start page: which route a given kind of root page
 * leads to, and whether the page a widget stands on is the start page for a given panel. The first
 * runs over a table of kinds and compares name, route kind and mode. The second pushes a route on
 * the test app's navigator and asks with the page itself, with a widget inside it and with one
 * outside the stack. The check-in page gets the most attention, because its two modes share one
 * name and the mode alone tells them apart.
 */
#include "ui/app/start_page.h"

#include "support/json_fixture.h"
#include "support/test_app.h"
#include "ui/app/navigator.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/start/check_in_out_gateway_page.h"
#include "ui/pages/start/check_in_welcome_page.h"
#include "ui/pages/start/welcome_page.h"
#include "ui/pages/status/configuration_state_page.h"

#include <QTest>

// Lets RootPage travel through the test data table, which stores its cells as QVariant.
Q_DECLARE_METATYPE(RootPage)

namespace {

Resource resourceWithId(const QString& id) {
  Resource resource;
  resource.id = id;
  return resource;
}

// A check-in terminal without booking: its start page is the check-in page, checking visitors in.
DisplayPanel checkInPanel() {
  // The fixture gives a complete panel. The flags set below are fixed here, so the tests do not
  // depend on what the fixture holds for them.
  DisplayPanel panel = DisplayPanel::fromJson(
      loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json")));
  panel.closed = false;
  panel.allowInteraction = true;
  panel.allowCheckIn = true;
  panel.allowCheckout = false;
  panel.allowBooking = false;
  panel.showStartScreen = false;
  return panel;
}

// The route of the check-in page without its page: what the navigator knows of it.
PageRoute checkInRoute(AppContext& app, bool isCheckIn) {
  // Name and mode come from the real route. The builder is then swapped for one that makes an
  // empty widget, so a push does not construct the check-in page with all it needs.
  PageRoute route = CheckInPage::route(app, Resource{}, isCheckIn);
  route.build = [] { return new QWidget; };
  return route;
}

} // namespace

class StartPageWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void eachKindLeadsToItsPagesRoute_data() {
    QTest::addColumn<RootPage>("page");
    QTest::addColumn<QString>("name");
    // True in the check-out row alone. All the other rows, check-in included, must have a mode
    // that differs from the check-out one.
    QTest::addColumn<bool>("checksOut");
    QTest::newRow("pairing") << RootPage{RootPageKind::pairing} << PairingPage::routeName() << false;
    QTest::newRow("out of order") << RootPage{RootPageKind::outOfOrder}
                                  << ConfigurationStatePage::routeName(ConfigurationState::outOfOrder)
                                  << false;
    QTest::newRow("no resources") << RootPage{RootPageKind::noResources}
                                  << ConfigurationStatePage::routeName(ConfigurationState::noResources)
                                  << false;
    QTest::newRow("out of service") << RootPage{RootPageKind::outOfService}
                                    << ConfigurationStatePage::routeName(ConfigurationState::outOfService)
                                    << false;
    // The last value of RootPage is true for checking in, so it is the opposite of the checksOut
    // column in this row and the next.
    QTest::newRow("check-in") << RootPage{RootPageKind::checkIn, resourceWithId({}), true}
                              << CheckInPage::routeName() << false;
    QTest::newRow("check-out") << RootPage{RootPageKind::checkIn, resourceWithId({}), false}
                               << CheckInPage::routeName() << true;
    QTest::newRow("welcome") << RootPage{RootPageKind::welcome} << WelcomePage::routeName() << false;
    QTest::newRow("gateway") << RootPage{RootPageKind::checkInOutGateway}
                             << CheckInOutGatewayPage::routeName() << false;
    QTest::newRow("check-in welcome")
        << RootPage{RootPageKind::checkInWelcome} << CheckInWelcomePage::routeName() << false;
    QTest::newRow("resource selection")
        << RootPage{RootPageKind::resourceSelection} << ResourceSelectionPage::routeName() << false;
    QTest::newRow("service selection") << RootPage{RootPageKind::serviceSelection, resourceWithId("12")}
                                       << ServiceSelectionPage::routeName() << false;
  }
  void eachKindLeadsToItsPagesRoute() {
    QFETCH(RootPage, page);
    QFETCH(QString, name);
    QFETCH(bool, checksOut);
    TestApp app{{}};
    // Asks for the route without pushing it, so the pages in the table are not put on the
    // navigator here.
    const PageRoute route = startPageRoute(app.context(), page);
    QCOMPARE(route.name, name);
    QCOMPARE(route.kind, RouteKind::page);
    // The two modes of the check-in page are two start pages.
    QCOMPARE(route.mode == checkInRoute(app.context(), false).mode, checksOut);
  }

  void theStartPageIsItsPageInItsMode_data() {
    QTest::addColumn<std::optional<DisplayPanel>>("panel");
    QTest::addColumn<bool>("pushedChecksIn");
    QTest::addColumn<bool>("isStart");
    // The panel allows check-in and not check-out, so the same page is the start page in one mode
    // and not in the other.
    QTest::newRow("the check-in page checking in") << std::optional(checkInPanel()) << true << true;
    QTest::newRow("the check-in page checking out") << std::optional(checkInPanel()) << false << false;
    // With no panel the answer is yes even for the check-out mode, which the row above refuses
    // when a panel is there.
    QTest::newRow("not paired, any page") << std::optional<DisplayPanel>() << false << true;
  }
  void theStartPageIsItsPageInItsMode() {
    QFETCH(std::optional<DisplayPanel>, panel);
    QFETCH(bool, pushedChecksIn);
    QFETCH(bool, isStart);
    TestApp app{{}};
    // The page in question lies second in the stack, so the answer cannot come from being the
    // first route.
    app.navigator().push(new QWidget, QStringLiteral("/"));
    QWidget* page = app.navigator().push(checkInRoute(app.context(), pushedChecksIn));
    // Parented to the page but not pushed itself, so its route has to be found through its parent.
    auto* inside = new QWidget(page);
    QCOMPARE(isStartPage(app.context(), page, panel, {}), isStart);
    // A widget on the page asks for the route it stands in.
    QCOMPARE(isStartPage(app.context(), inside, panel, {}), isStart);
  }

  void aWidgetOutsideTheStackIsNoStartPage() {
    TestApp app{{}};
    QWidget outside;
    // The widget belongs to no route, so there is no name or mode to compare with the panel's
    // start page, and the answer is no.
    QVERIFY(!isStartPage(app.context(), &outside, checkInPanel(), {}));
  }
};

// Creates the application object that widgets need before it runs the slots above, each with the
// rows of its _data function.
QTEST_MAIN(StartPageWidgetTest)
#include "start_page_widget_test.moc"
