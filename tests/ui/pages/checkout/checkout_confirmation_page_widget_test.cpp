/*
 * Checks which of the confirmation page's two rows offer an edit button, and where a press on it
 * leads. Each data row sets the number of panel tiles and of services the resource offers, and a
 * finished check-in state is published straight into the flow. The page is then pushed on top of
 * placeholders that carry the booking pages' route names, so an edit press can be judged by the
 * name left on top of the navigator.
 */
#include "ui/pages/checkout/checkout_confirmation_page.h"

#include "state/session/session_controller.h"
#include "support/named_service.h"
#include "support/placeholder_page.h"
#include "support/test_app.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/checkout/checkout_confirmation_line.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/theming/icon_glyphs.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A flow in the state the booking pages left it in, without a server.
class ShownFlow : public CheckInController {
public:
  using CheckInController::CheckInController;
  // Hands a ready state to publish(), so the flow holds it without running any of the steps that
  // lead there.
  void show(CheckInState state) { publish(std::move(state)); }
};

DisplayItem tile(const QString& id, const QString& resourceId) {
  DisplayItem one;
  one.id = id;
  one.resourceId = resourceId;
  return one;
}

} // namespace

// The rows' edit buttons by the panel's tiles and the resource's services, every page in the stack.
class CheckoutConfirmationPageTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void editButtonsByTilesAndServices_data() {
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("offered");
    QTest::addColumn<bool>("editResource");
    QTest::addColumn<bool>("editServices");
    QTest::newRow("one tile, one service") << 1 << 1 << false << false;
    QTest::newRow("two tiles, one service") << 2 << 1 << true << false;
    QTest::newRow("two tiles, two services") << 2 << 2 << true << true;
  }

  void editButtonsByTilesAndServices() {
    QFETCH(int, tiles);
    QFETCH(int, offered);
    QFETCH(bool, editResource);
    QFETCH(bool, editServices);
    TestApp app(u"WEB_AUTHORITY_EU_CLOUD=example.com\n"_s);
    DisplayPanel panel;
    panel.id = u"panel-1"_s;
    panel.widgets = {tile(u"t1"_s, u"r1"_s)};
    if (tiles == 2) {
      // The second tile points at another resource, r2, so there is something to change to.
      panel.widgets.append(tile(u"t2"_s, u"r2"_s));
    }
    app.context().session()->updateDisplay(panel);
    Resource room;
    room.id = u"r1"_s;
    room.name = u"Meeting room"_s;
    const Service coffee = namedService(u"s1"_s, u"Coffee"_s);
    room.bookingOptions = {coffee};
    if (offered == 2) {
      room.bookingOptions.append(namedService(u"s2"_s, u"Screen"_s));
    }
    auto flow = std::make_shared<ShownFlow>(room, app.context().session(), app.context().services(),
                                            app.context().http());
    CheckInState state = CheckInState::initial(room);
    // One service chosen twice is still one service offered.
    state.service = QList<Service>{coffee, coffee};
    flow->show(CheckInState::success(state));

    Navigator& navigator = app.navigator();
    // The stack below the page matters: an edit press is expected to end on a name already in it.
    navigator.push(new QLabel, u"/"_s);
    for (const QString& name :
         {ResourceSelectionPage::routeName(), ServiceSelectionPage::routeName(), FormsPage::routeName()}) {
      navigator.push(new PlaceholderPage(name), name);
    }
    app.window().show();
    auto* page = qobject_cast<CheckoutConfirmationPage*>(
        navigator.push(CheckoutConfirmationPage::route(app.context(), flow)));
    // The rows are awaited because at(0) and at(1) below need both of them. The macro leaves the
    // test if they don't come.
    QTRY_COMPARE(page->lines().size(), 2);
    CheckoutConfirmationLine* resource = page->lines().at(0);
    QCOMPARE(resource->glyph(), IconGlyph::globe);
    QCOMPARE(resource->title()->text(), u"Resource"_s);
    QCOMPARE(resource->editButton() != nullptr, editResource);
    CheckoutConfirmationLine* services = page->lines().at(1);
    QCOMPARE(services->title()->text(), u"Services"_s);
    // The two equal entries in state.service are counted into one line, while the missing button
    // in the one-service rows follows from bookingOptions.
    QCOMPARE(services->subtitle()->text(), u"2x Coffee"_s);
    QCOMPARE(services->editButton() != nullptr, editServices);

    // With both buttons present only the services one is pressed. The resource button gets its
    // press in the row with two tiles and one service.
    if (editServices) {
      QTest::mouseClick(services->editButton(), Qt::LeftButton);
      QTRY_COMPARE(navigator.topName(), ServiceSelectionPage::routeName());
    } else if (editResource) {
      QTest::mouseClick(resource->editButton(), Qt::LeftButton);
      QTRY_COMPARE(navigator.topName(), ResourceSelectionPage::routeName());
    }
    // The flow is closed while app, whose session, services and http it was built on, is still
    // alive.
    flow->close();
  }
};

QTEST_MAIN(CheckoutConfirmationPageTest)
#include "checkout_confirmation_page_widget_test.moc"
