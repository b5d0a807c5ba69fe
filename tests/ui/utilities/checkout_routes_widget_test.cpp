/*
 * Drives the checkout navigation on a TestApp and reads the result from its navigator's stack.
 * Each test first pushes a plain label as the root route, then calls the navigation functions and
 * compares the name on top and the depth. The steps stack up, while the success page takes the
 * place of the steps above the root.
 */
#include "ui/app/navigator.h"
#include "ui/utilities/checkout_navigation.h"

#include "support/json_fixture.h"
#include "support/test_app.h"

#include <QLabel>
#include <QTest>

// Needed for the CheckoutPage column of the data table.
Q_DECLARE_METATYPE(CheckoutPage)

class CheckoutRoutesWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void eachStepPushesItsNamedPage_data() {
    QTest::addColumn<CheckoutPage>("page");
    QTest::addColumn<QString>("name");
    QTest::newRow("host") << CheckoutPage::hostSelect << "HostSelectPage";
    QTest::newRow("forms") << CheckoutPage::forms << "FormsPage";
    QTest::newRow("personalization") << CheckoutPage::personalization << "PersonalizationPage";
    QTest::newRow("document") << CheckoutPage::documentSignature << "DocumentSignaturePage";
    QTest::newRow("confirmation") << CheckoutPage::confirmation << "CheckoutConfirmationPage";
  }

  void eachStepPushesItsNamedPage() {
    QFETCH(CheckoutPage, page);
    QFETCH(QString, name);
    TestApp app({});
    Navigator& navigator = app.navigator();
    navigator.push(new QLabel, QStringLiteral("/"));
    goToCheckout(app.context(), CheckoutStep{page, std::nullopt, {}});
    QCOMPARE(navigator.topName(), name);
    // The root plus exactly one new page; a step that pushed twice or replaced the root would show
    // here.
    QCOMPARE(navigator.depth(), 2);
  }

  // The stack grows to three with the root, the forms and the confirmation. The success page then
  // removes the two steps and pushes itself, which leaves a depth of two, so going back cannot
  // reopen a finished step.
  void theSuccessPageKeepsOnlyTheFirstRouteBelowIt() {
    TestApp app({});
    Navigator& navigator = app.navigator();
    navigator.push(new QLabel, QStringLiteral("/"));
    goToCheckout(app.context(), CheckoutStep{CheckoutPage::forms, std::nullopt, {}});
    goToCheckout(app.context(), CheckoutStep{CheckoutPage::confirmation, std::nullopt, {}});
    goToSuccessPage(app.context(), BookingOrder::fromJson(loadJsonFixture(QStringLiteral("core/domain/booking/fixtures/booking.json"))), nullptr);
    QCOMPARE(navigator.topName(), QStringLiteral("SuccessPage"));
    QCOMPARE(navigator.depth(), 2);
  }
};

QTEST_MAIN(CheckoutRoutesWidgetTest)
#include "checkout_routes_widget_test.moc"
