#include "ui/pages/checkout/checkout_chain_frame.h"

#include "core/async/spawn.h"
#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/kit/feedback/notification_host.h"

#include "support/cart_flow.h"
#include "support/close_flow.h"
#include "support/expiring_order.h"
#include "support/manual_clock.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/pages/checkout/checkout_confirmation_page.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/web/web_view_route.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr auto kExpiryCheck = 100ms;
// Long enough for two checks, with one to spare.
constexpr auto kTwoChecks = 3 * kExpiryCheck;

} // namespace

namespace {

// A page of the chain with nothing but the frame.
class ChainPage : public QWidget {
public:
  ChainPage(AppContext& app, std::shared_ptr<CheckInController> flow)
      : frame(new CheckoutChainFrame(app, std::move(flow), {}, this)) {}
  CheckoutChainFrame* frame;
};

enum class Order { none, withoutExpiration, expiring };

} // namespace

Q_DECLARE_METATYPE(Order)

// The frame the checkout chain's pages share, on the real flow holder against the fake platform.
class CheckoutChainFrameIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<ManualClock> clock_;
  std::unique_ptr<TestApp> app_;
  std::shared_ptr<CheckInController> flow_;
  DateTime expiration_;

  Navigator& navigator() { return app_->navigator(); }

  ChainPage* pushChainPage() {
    navigator().push(new QLabel, u"/"_s);
    auto* page = new ChainPage(app_->context(), flow_);
    navigator().push(page, FormsPage::routeName());
    return page;
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    clock_ = clockStoppedNow();
    TimerDurations durations;
    durations.orderExpiryCheck = kExpiryCheck;
    app_ = std::make_unique<TestApp>(bed_.environment(), clock_.get(), durations);
    expiration_ = expireOrderAfter(bed_.platform(), *clock_, 10min);
  }

  void cleanup() {
    closeFlow(flow_);
    app_.reset();
  }

  // The check runs on the page on top (every second in the program): a missing order and a missing
  // expiration count as expired, and so does the very moment of the expiration.
  void theOrderExpiryReturnsToTheFirstPage_data() {
    QTest::addColumn<Order>("order");
    QTest::addColumn<qint64>("secondsToExpiration");
    QTest::addColumn<bool>("returns");
    QTest::newRow("no order") << Order::none << qint64(60) << true;
    QTest::newRow("no expiration") << Order::withoutExpiration << qint64(60) << true;
    QTest::newRow("past") << Order::expiring << qint64(-1) << true;
    QTest::newRow("at the moment") << Order::expiring << qint64(0) << true;
    QTest::newRow("future") << Order::expiring << qint64(1) << false;
  }

  void theOrderExpiryReturnsToTheFirstPage() {
    QFETCH(Order, order);
    QFETCH(qint64, secondsToExpiration);
    QFETCH(bool, returns);
    if (order == Order::none) {
      flow_ = std::make_shared<CheckInController>(
          Resource::fromJson(bed_.platform().resources.at(0).toObject()), app_->context().session(),
          app_->context().services(), app_->context().http());
    } else {
      if (order == Order::withoutExpiration) {
        bed_.platform().order.remove(u"expires_at"_s);
      }
      flow_ = startCartFlow(bed_, app_->context());
      QVERIFY(flow_->state().order);
    }
    clock_->set(expiration_.plus(std::chrono::seconds(-secondsToExpiration)).instant());
    pushChainPage();
    if (returns) {
      QTRY_COMPARE_WITH_TIMEOUT(navigator().depth(), 1, 3000);
    } else {
      QTest::qWait(static_cast<int>(kTwoChecks.count())); // two of the page's checks pass without a return
      QCOMPARE(navigator().depth(), 2);
    }
  }

  // A covered chain page leaves the check to the page on top; a page over it gone, the check is its own
  // again.
  void aCoveredPageDoesNotReturn() {
    flow_ = startCartFlow(bed_, app_->context());
    clock_->set(expiration_.plus(1s).instant());
    pushChainPage();
    navigator().push(new QLabel, webViewRouteName());
    QTest::qWait(static_cast<int>(kTwoChecks.count())); // two checks pass on the covered page, no return
    QCOMPARE(navigator().depth(), 3);
    navigator().pop();
    QTRY_COMPARE_WITH_TIMEOUT(navigator().depth(), 1, 3000);
  }

  // While the answers are being submitted, an expiry on the way does not send the visitor home; once
  // the submission has failed, it does.
  void theCheckWaitsWhileTheFlowSubmits() {
    flow_ = startCartFlow(bed_, app_->context());
    bed_.server().setAnswer(
        "POST", u"/api/v1/order"_s,
        FakeAnswer::errors(422, {QJsonObject{{u"title"_s, u"Too late"_s}}}).after(1000ms));
    pushChainPage();
    spawn(flow_->submitResult());
    QTRY_COMPARE(flow_->state().status, StateStatus::request);
    clock_->set(expiration_.plus(1s).instant());
    QTest::qWait(static_cast<int>(kTwoChecks.count())); // two checks pass during the submission, no return
    QCOMPARE(flow_->state().status, StateStatus::request);
    QCOMPARE(navigator().depth(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(navigator().depth(), 1, 5000);
  }

  void aFailureOfTheFlowIsShown() {
    flow_ = startCartFlow(bed_, app_->context());
    bed_.server().setAnswer("POST", u"/api/v1/order"_s,
                            FakeAnswer::errors(422, {QJsonObject{{u"title"_s, u"The cart was emptied"_s}}}));
    pushChainPage();
    spawn(flow_->submitResult());
    QTRY_VERIFY(app_->notifications().current());
    QCOMPARE(navigator().depth(), 2);
  }

  // The bar shows the title once the heading has scrolled out of view.
  void theBarFollowsTheHeading() {
    flow_ = startCartFlow(bed_, app_->context());
    ChainPage* page = pushChainPage();
    auto* tall = new QWidget;
    tall->setFixedHeight(4000);
    page->frame->column()->addWidget(tall);
    page->frame->setTitle(u"Please fill in the following fields"_s);
    app_->window().show();
    QTRY_COMPARE(page->frame->appBar()->titleOpacityTarget(), 0.0);
    QScrollBar* bar = page->frame->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 1000);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(page->frame->appBar()->titleOpacityTarget(), 1.0);
    bar->setValue(0);
    QTRY_COMPARE(page->frame->appBar()->titleOpacityTarget(), 0.0);
  }

  void handOnPushesTheNextPageOfTheChain() {
    flow_ = startCartFlow(bed_, app_->context());
    ChainPage* page = pushChainPage();
    page->frame->handOn(CheckoutPass{true, QStringList{u"booking.host"_s, u"documents.terms"_s}, true});
    QCOMPARE(navigator().topName(), CheckoutConfirmationPage::routeName());
  }
};

QTEST_MAIN(CheckoutChainFrameIntegrationTest)
#include "checkout_chain_frame_integration_test.moc"
