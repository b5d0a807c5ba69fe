/*
 * Runs the checkout navigation on a real Navigator and checks, by route name and stack depth,
 * which page ends up on top. A small form is built by hand and handed to goToCheckout together
 * with a CheckoutPass, so the two of them decide the next page. The second test goes on to
 * goToSuccessPage and checks what is left of the stack. Both tests push a plain label as first
 * route, build the flow from the TestApp, and close it at the end.
 */
#include "state/check_in/check_in_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/checkout/checkout_confirmation_page.h"
#include "ui/pages/checkout/document_signature_page.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/host_select_page.h"
#include "ui/pages/checkout/personalization_page.h"
#include "ui/pages/navigation/checkout_navigation.h"

#include "support/json_fixture.h"
#include "support/test_app.h"

#include <QLabel>
#include <QTest>

// The data table keeps a CheckoutPass in a column and QFETCH takes it out again. Both go through
// Qt's metatype system, which has to know the type.
Q_DECLARE_METATYPE(CheckoutPass)

namespace {

CheckoutComponent component(const QString& key, CheckoutComponentType type,
                            QList<CheckoutComponent> children = {}) {
  CheckoutComponent result;
  result.key = key;
  result.type = type;
  // A component without children keeps the field's default value instead of being given an empty
  // list.
  if (!children.isEmpty()) {
    result.components = children;
  }
  return result;
}

// One component of each kind the chain stops at, so the pass alone decides the page.
CheckoutForm chainForm(bool withHost) {
  CheckoutForm form;
  // The host component goes in ahead of the others. With it and an empty pass the host page is
  // expected; without it the same pass leads to the forms page.
  if (withHost) {
    form.components.append(component(QStringLiteral("booking.host"), CheckoutComponentType::richSelect));
  }
  form.components.append(
      component(QStringLiteral("customer_personalization"), CheckoutComponentType::personalizationGroup,
                {component(QStringLiteral("customer_personalization.size"), CheckoutComponentType::text)}));
  form.components.append(
      component(QStringLiteral("documents.terms"), CheckoutComponentType::documentAcceptance));
  return form;
}

// The flow the chain's pages stand on; nothing of it reaches a server here.
std::shared_ptr<CheckInController> idleFlow(AppContext& app) {
  return std::make_shared<CheckInController>(Resource{}, app.session(), app.services(), app.http());
}

} // namespace

class CheckoutRoutesWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void eachStepPushesItsNamedPage_data() {
    QTest::addColumn<bool>("withHost");
    QTest::addColumn<CheckoutPass>("pass");
    QTest::addColumn<QString>("name");
    // Has to equal the key of the document component in chainForm. Under another key the last row
    // would stop at the signature page instead of reaching the confirmation.
    const QStringList skipAll{QStringLiteral("documents.terms")};
    // The pass grows from row to row while the form stays the same after the first. An empty pass
    // gives the forms page, the first flag moves on to personalization, the last flag to the
    // document, and the document's key in the list to the confirmation.
    QTest::newRow("host") << true << CheckoutPass{} << HostSelectPage::routeName();
    QTest::newRow("forms") << false << CheckoutPass{} << FormsPage::routeName();
    QTest::newRow("personalization") << false << CheckoutPass{true, {}, false}
                                     << PersonalizationPage::routeName();
    QTest::newRow("document") << false << CheckoutPass{true, {}, true} << DocumentSignaturePage::routeName();
    QTest::newRow("confirmation") << false << CheckoutPass{true, skipAll, true}
                                  << CheckoutConfirmationPage::routeName();
  }

  void eachStepPushesItsNamedPage() {
    QFETCH(bool, withHost);
    QFETCH(CheckoutPass, pass);
    QFETCH(QString, name);
    TestApp app({});
    Navigator& navigator = app.navigator();
    // Stands for the start page at depth 1, so the depth of 2 below shows that goToCheckout added
    // exactly one page.
    navigator.push(new QLabel, QStringLiteral("/"));
    const auto flow = idleFlow(app.context());
    goToCheckout(app.context(), flow, chainForm(withHost), {}, pass);
    QCOMPARE(navigator.topName(), name);
    QCOMPARE(navigator.depth(), 2);
    flow->close();
  }

  void theSuccessPageKeepsOnlyTheFirstRouteBelowIt() {
    TestApp app({});
    Navigator& navigator = app.navigator();
    navigator.push(new QLabel, QStringLiteral("/"));
    const auto flow = idleFlow(app.context());
    // Two checkout calls, the first with the default pass and the second with a finished one, so
    // checkout has already navigated when the success page opens.
    goToCheckout(app.context(), flow, chainForm(false), {});
    goToCheckout(app.context(), flow, chainForm(false), {},
                 CheckoutPass{true, QStringList{QStringLiteral("documents.terms")}, true});
    goToSuccessPage(
        app.context(),
        BookingOrder::fromJson(loadJsonFixture(QStringLiteral("core/domain/booking/fixtures/booking.json"))),
        flow);
    QCOMPARE(navigator.topName(), SuccessPage::routeName());
    // The two are the label pushed as "/" and the success page. Nothing that the checkout calls
    // opened may remain between them, or going back would lead into a finished booking.
    QCOMPARE(navigator.depth(), 2);
    flow->close();
  }
};

QTEST_MAIN(CheckoutRoutesWidgetTest)
#include "checkout_routes_widget_test.moc"
