#include "ui/pages/checkout/checkout_confirmation_page.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "support/cart_flow.h"
#include "support/close_flow.h"
#include "support/expiring_order.h"
#include "support/fake_platform/json_api_document.h"
#include "support/json_fixture.h"
#include "support/manual_clock.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/pages/checkout/checkout_confirmation_line.h"
#include "support/placeholder_page.h"
#include "ui/theming/icon_glyphs.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The confirmation page on the real flow holder against the fake platform: the cart road and the
// anonymous road to the success page.
class CheckoutConfirmationPageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<ManualClock> clock_;
  std::unique_ptr<TestApp> app_;
  std::shared_ptr<CheckInController> flow_;
  DateTime expiration_;

  Navigator& navigator() { return app_->navigator(); }

  // The pages the flow passed through, then the confirmation.
  CheckoutConfirmationPage* openPage(const QStringList& below = {}) {
    navigator().push(new QLabel, u"/"_s);
    for (const QString& name : below) {
      navigator().push(new PlaceholderPage(name), name);
    }
    app_->window().show();
    return qobject_cast<CheckoutConfirmationPage*>(
        navigator().push(CheckoutConfirmationPage::route(app_->context(), flow_)));
  }

  CheckoutConfirmationLine* line(CheckoutConfirmationPage* page, char32_t glyph) {
    for (CheckoutConfirmationLine* one : page->lines()) {
      if (one->glyph() == glyph) {
        return one;
      }
    }
    return nullptr;
  }

  ReturnToStartDialog* dialog() { return qobject_cast<ReturnToStartDialog*>(navigator().top()); }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    clock_ = clockStoppedNow();
    app_ = std::make_unique<TestApp>(bed_.environment(), clock_.get());
    app_->window().resize(1024, 768);
    expiration_ = expireOrderAfter(bed_.platform(), *clock_, 10min);
  }

  void cleanup() {
    closeFlow(flow_);
    app_.reset();
  }

  // Rows for what was chosen; an edit button only where its page is in the stack.
  void rowsAndEditButtons_data() {
    QTest::addColumn<QStringList>("below");
    QTest::addColumn<bool>("editResource");
    QTest::addColumn<bool>("editHost");
    QTest::addColumn<bool>("editForms");
    QTest::newRow("every page passed")
        << QStringList{u"ResourceSelectionPage"_s, u"HostSelectPage"_s, u"FormsPage"_s} << true << true
        << true;
    QTest::newRow("straight from the start") << QStringList{} << false << false << false;
    QTest::newRow("forms only") << QStringList{u"FormsPage"_s} << false << false << true;
  }

  void rowsAndEditButtons() {
    QFETCH(QStringList, below);
    QFETCH(bool, editResource);
    QFETCH(bool, editHost);
    QFETCH(bool, editForms);
    flow_ = startCartFlow(bed_, app_->context());
    CheckoutRichSelectItem grace;
    grace.value = u"h-7"_s;
    grace.title = u"Grace Hopper"_s;
    flow_->setValue(u"booking.host"_s, grace.value, CheckInController::Publishing::publish, grace);
    flow_->setValue(u"customer.given_name"_s, u"Ada"_s);
    flow_->setValue(u"customer.family_name"_s, u"Lovelace"_s);
    flow_->setValue(u"customer.email"_s, u"ada@example.test"_s);
    CheckoutConfirmationPage* page = openPage(below);

    QTRY_VERIFY(line(page, IconGlyph::user));
    CheckoutConfirmationLine* resource = page->lines().first();
    QCOMPARE(resource->title()->text(), u"Room"_s);
    QCOMPARE(resource->subtitle()->text(), u"Meeting room"_s);
    QCOMPARE(resource->editButton() != nullptr, editResource);
    CheckoutConfirmationLine* host = line(page, IconGlyph::person);
    QVERIFY(host);
    QCOMPARE(host->title()->text(), u"Host"_s);
    QCOMPARE(host->subtitle()->text(), u"Grace Hopper"_s);
    QCOMPARE(host->editButton() != nullptr, editHost);
    CheckoutConfirmationLine* person = line(page, IconGlyph::user);
    QCOMPARE(person->title()->text(), u"Personal Information"_s);
    QCOMPARE(person->subtitle()->text(), u"Ada Lovelace, ada@example.test"_s);
    QCOMPARE(person->editButton() != nullptr, editForms);

    if (editForms) {
      // The answers stay for the forms page to show again.
      QTest::mouseClick(person->editButton(), Qt::LeftButton);
      QTRY_COMPARE(navigator().topName(), u"FormsPage"_s);
      QVERIFY(flow_->state().result.contains(u"customer"_s));
    }
  }

  void noHostAndNoCustomerNoRows() {
    flow_ = startCartFlow(bed_, app_->context());
    CheckoutConfirmationPage* page = openPage();
    QTRY_VERIFY(!page->lines().isEmpty());
    QVERIFY(!line(page, IconGlyph::person));
    QVERIFY(!line(page, IconGlyph::user));
  }

  void cancelAsksAndOnlyBackToStartLeaves() {
    flow_ = startCartFlow(bed_, app_->context());
    CheckoutConfirmationPage* page = openPage({u"FormsPage"_s});
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog());
    QTest::mouseClick(dialog()->continueButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator().top(), page);
    QCOMPARE(navigator().depth(), 3);

    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog());
    QTest::mouseClick(dialog()->backToStart(), Qt::LeftButton);
    QTRY_COMPARE(navigator().depth(), 1);
  }

  // Two presses, one order: the second press finds the first submission running.
  void aDoubleConfirmPostsOneOrder() {
    flow_ = startCartFlow(bed_, app_->context());
    bed_.server().clearRequests();
    CheckoutConfirmationPage* page = openPage();
    QTRY_VERIFY(!page->lines().isEmpty());
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), u"SuccessPage"_s, 10000);
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/order"_s).size(), 1);
  }

  // The anonymous road books at once, and has no order that could expire.
  void theAnonymousFlowBooksOnceWithoutAnExpiryCheck() {
    flow_ = startAnonymousFlow(bed_, app_->context());
    QVERIFY(!flow_->state().order);
    bed_.server().clearRequests();
    CheckoutConfirmationPage* page = openPage({u"TimeSelectionPage"_s});
    QTest::qWait(1500); // an expiry check would have returned to the first page by now
    QCOMPARE(navigator().top(), page);
    for (CheckoutConfirmationLine* one : page->lines()) {
      QVERIFY(one->glyph() != IconGlyph::person && one->glyph() != IconGlyph::user);
    }
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), u"SuccessPage"_s, 10000);
    QCOMPARE(bed_.server().requestsTo("POST", u"/api/v1/bookings/instant"_s).size(), 1);
    QVERIFY(bed_.server().requestsTo("POST", u"/api/v1/order"_s).isEmpty());
  }

  // An order that expires while it is being submitted still ends on the success page.
  void anOrderExpiringDuringTheSubmitEndsOnTheSuccessPage() {
    flow_ = startCartFlow(bed_, app_->context());
    const QJsonValue created =
        loadJsonFixture(u"core/domain/order/fixtures/checkout_result.json"_s).value(u"data"_s);
    bed_.server().setAnswer("POST", u"/api/v1/order"_s,
                            FakeAnswer::json(jsonApiDocument(created)).after(2500ms));
    bed_.server().clearRequests();
    CheckoutConfirmationPage* page = openPage();
    QTRY_VERIFY(!page->lines().isEmpty());
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(flow_->state().status, StateStatus::request);
    clock_->set(expiration_.plus(1s).instant());
    // Two checks pass during the submission.
    QTest::qWait(2100);
    QCOMPARE(navigator().top(), page);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), u"SuccessPage"_s, 10000);
  }

  void noInternetReplacesThePage() {
    flow_ = startCartFlow(bed_, app_->context());
    bed_.server().setAnswer("POST", u"/api/v1/order"_s, FakeAnswer::drop());
    CheckoutConfirmationPage* page = openPage();
    QTRY_VERIFY(!page->lines().isEmpty());
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().topName(), u"NoInternetPage"_s, 10000);
  }

  void inactivityReturnsToTheFirstPageWithoutAQuestion() {
    TimerDurations durations;
    durations.inactivityTimeout = 1s;
    app_ = std::make_unique<TestApp>(bed_.environment(), clock_.get(), durations);
    flow_ = startCartFlow(bed_, app_->context());
    clock_->set(DateTime::utc(clock_->now()).instant());
    openPage({u"FormsPage"_s});
    QTRY_COMPARE_WITH_TIMEOUT(navigator().depth(), 1, 4000);
  }
};

QTEST_MAIN(CheckoutConfirmationPageIntegrationTest)
#include "checkout_confirmation_page_integration_test.moc"
