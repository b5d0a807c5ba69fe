/*
 * Gives the pages of the checkout chain their common surroundings: app bar, background, heading
 * and a centred column that the page fills. The frame puts itself into the page's layout and
 * applies the look and the column width, announcing both through lookChanged. Meanwhile it listens
 * to the flow, routing its failures, and checks on a timer whether the order has expired, which
 * sends the visitor back to the first page. When a step is done, handOn passes the flow's current
 * form and result to the checkout navigation.
 */
#include "ui/pages/checkout/checkout_chain_frame.h"

#include "core/domain/order/order_expiry.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/layout/column_scroll_area.h"
#include "ui/kit/layout/heading_visibility.h"
#include "ui/kit/text/label_style.h"
#include "ui/pages/navigation/checkout_navigation.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

const AppTextTheme kText;
const ScreenClassChoice<int> kColumnGap{.fallback = 24, .mobile = 16, .terminal = 48};

AppBarOptions barOptions(const ChainPageDesign& design) {
  AppBarOptions bar;
  bar.showBack = true;
  bar.showHome = true;
  bar.showLanguage = true;
  bar.showPrinterWarning = true;
  // The bar is given a scroll area to follow only in this design, so the border depends on the
  // same flag.
  bar.borderOnScroll = design.scrollsAsWhole;
  bar.title = QString();
  bar.followsPageTitle = design.tracksHeading;
  return bar;
}

} // namespace

// The initializers read design_ and columnWidget_, so these must be declared before appBar_ and
// heading_. The flow must not be null, and the page must not have a layout yet, as the frame
// installs one on it.
CheckoutChainFrame::CheckoutChainFrame(AppContext& app, std::shared_ptr<CheckInController> flow,
                                       ChainPageDesign design, QWidget* page)
    : QWidget(page), app_(app), flow_(std::move(flow)), design_(std::move(design)),
      appBar_(new BaseAppBar(app, barOptions(design_))), columnWidget_(new QWidget),
      heading_(plainLabel(columnWidget_)), column_(new QVBoxLayout) {
  navigateOnIntents(app, *appBar_);
  auto* inner = new QWidget;
  auto* centring = new QVBoxLayout(inner);
  centring->setContentsMargins(0, 0, 0, 0);
  // Centred only horizontally: the column keeps the width fitColumn fixes and still takes the full
  // height.
  centring->addWidget(columnWidget_, 1, Qt::AlignHCenter);
  auto* rows = new QVBoxLayout(columnWidget_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addWidget(heading_);
  rows->addLayout(column_, 1);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);

  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  if (design_.scrollsAsWhole) {
    scroll_ = columnScrollArea(inner);
    appBar_->followScrolling(scroll_);
    layout->addWidget(scroll_, 1);
  } else {
    layout->addWidget(inner, 1);
  }
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(new BackgroundOverlay(app_, false, content));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(this);

  expiryCheck_.setTimerType(Qt::PreciseTimer);
  expiryCheck_.setInterval(app_.durations().orderExpiryCheck);
  connect(&expiryCheck_, &QTimer::timeout, this, &CheckoutChainFrame::checkExpiry);
  // Checking is on from the start; a page that does not want it has to call
  // setChecksExpiry(false).
  expiryCheck_.start();
  connect(flow_.get(), &CheckInController::stateChanged, this,
          [this](const CheckInState&, const CheckInState& current) {
            if (current.status == StateStatus::failure) {
              handleErrorsRoute(app_, this, current.errors);
            }
          });
  if (design_.tracksHeading) {
    auto* visibility = new HeadingVisibility(heading_, this);
    connect(visibility, &HeadingVisibility::titleVisibleChanged, appBar_, &BaseAppBar::setTitleVisible);
  }
  keepLook(this, *app_.session(), app_.icons());
}

void CheckoutChainFrame::setTitle(const QString& title) {
  heading_->setText(title);
  appBar_->setTitle(title);
}

void CheckoutChainFrame::setChecksExpiry(bool checks) {
  if (checks) {
    // Starting a timer that already runs begins its interval anew, so repeated calls put the next
    // check off.
    expiryCheck_.start();
  } else {
    expiryCheck_.stop();
  }
}

void CheckoutChainFrame::handOn(const CheckoutPass& pass) {
  const CheckInState& state = flow_->state();
  // A flow without a form yet hands on an empty one.
  goToCheckout(app_, flow_, state.checkoutForm.value_or(CheckoutForm{}), state.result, pass);
}

void CheckoutChainFrame::setLook(const Look& look) {
  look_ = look;
  const QColor primary = AppColorTheme().textPrimary;
  styleLabel(heading_, forScreen(kText.semibold34, kText.semibold24, look.screen),
             design_.headingInPanelColour ? look.panel.secondaryText.value_or(primary) : primary);
  heading_->setVisible(!look.isPhone());
  const int gap = kColumnGap.choose(look.screen);
  heading_->setContentsMargins(0, gap, 0, gap);
  // The width is settled before the signal goes out, so listeners can measure the column as it
  // will be shown.
  fitColumn();
  Q_EMIT lookChanged(look_);
}

void CheckoutChainFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitColumn();
  // The look is the same, but it is announced again so that listeners can adapt to the new size.
  Q_EMIT lookChanged(look_);
}

void CheckoutChainFrame::fitColumn() {
  // A square frame counts as portrait. With a share of 0.5, a frame 1080 wide and 1920 high gets a
  // column of 540; the lower bound keeps it at least 1 px wide before the frame has a real size.
  const bool landscape = width() > height();
  const double share = (landscape ? design_.landscapeWidth : design_.portraitWidth).choose(look_.screen);
  columnWidget_->setFixedWidth(std::max(1, static_cast<int>(width() * share)));
}

bool CheckoutChainFrame::isOnTop() const {
  const Navigator* navigator = app_.navigator();
  return navigator && navigator->isTop(navigator->routeOf(this));
}

void CheckoutChainFrame::checkExpiry() {
  // An order being submitted finishes first: its answer decides where the visitor goes.
  if (!isOnTop() || flow_->state().status == StateStatus::request) {
    return;
  }
  if (isOrderExpired(flow_->state().order, DateTime::utc(app_.clock().now()))) {
    // The navigator cannot be null here, because isOnTop is false without one.
    app_.navigator()->popToFirst();
  }
}
