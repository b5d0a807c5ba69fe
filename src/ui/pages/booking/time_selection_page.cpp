/*
 * Offers the holder's durations as tiles and takes the flow on with the one tapped. apply() draws
 * a state: a spinner until the holder has durations, then the grid, whose tiles are rebuilt only
 * when the list differs. choose() either pushes the confirmation page at once for an anonymous
 * booking or opens the lead and starts the checkout, whose outcome follow() turns into navigation.
 * The holder is handed in and is not closed here.
 */
#include "ui/pages/booking/time_selection_page.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/layout/fixed_height_grid_layout.h"
#include "ui/kit/layout/heading_visibility.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/selection/selection_scroll_area.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/kit/text/label_style.h"
#include "ui/pages/booking/booking_page_frame.h"
#include "ui/pages/checkout/checkout_confirmation_page.h"
#include "ui/pages/navigation/checkout_navigation.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/utilities/duration_format.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr ScreenClassChoice<int> kHeadingSpace{.fallback = 36, .terminal = 72};
constexpr ScreenClassChoice<int> kGridSpace{.fallback = 16, .mobile = 12, .terminal = 32};
constexpr ScreenClassChoice<int> kRowGap{.fallback = 20, .mobile = 12, .terminal = 40};
constexpr ScreenClassChoice<int> kColumnGap{.fallback = 20, .mobile = 16, .terminal = 40};

// The main tile of the panel that books the resource.
bool hasMainTile(const std::optional<DisplayPanel>& panel, const QString& resourceId) {
  // Without a panel no tile can match, so choose() then reports the resource as unavailable.
  return panel &&
         std::any_of(panel->widgets.begin(), panel->widgets.end(),
                     [&resourceId](const DisplayItem& tile) { return tile.resourceId == resourceId; });
}
} // namespace

PageRoute TimeSelectionPage::route(AppContext& app, std::shared_ptr<CheckInController> flow) {
  return PageRoute{routeName(), [&app, flow] { return new TimeSelectionPage(app, flow); }};
}

TimeSelectionPage::TimeSelectionPage(AppContext& app, std::shared_ptr<CheckInController> flow,
                                     QWidget* parent)
    : QWidget(parent), app_(app), flow_(std::move(flow)), scroll_(new SelectionScrollArea),
      heading_(plainLabel(nullptr, Qt::AlignCenter)),
      headingVisibility_(new HeadingVisibility(heading_, this)), spinner_(new LoadingIndicator),
      gridBox_(new QWidget), grid_(new FixedHeightGridLayout({}, gridBox_)) {
  QVBoxLayout* column = scroll_->column();
  column->addWidget(heading_);
  column->addWidget(spinner_, 1, Qt::AlignCenter);
  column->addWidget(gridBox_);
  column->addStretch();
  frame_ = new BookingPageFrame(app, this, false);
  frame_->setBody(scroll_, headingVisibility_, scroll_);
  retranslateWith(this, [this](const L10n&) { retitle(); });
  // The current state is drawn but not followed: it comes from an earlier step and must not
  // navigate while the page is still being built.
  apply(flow_->state());
  connect(flow_.get(), &CheckInController::stateChanged, this,
          [this](const CheckInState&, const CheckInState& current) {
            apply(current);
            follow(current);
          });
}

bool TimeSelectionPage::showsSpinner() const {
  // isHidden() reads the spinner's own flag, so the answer holds even while the page is not on
  // screen, when isVisible() would be false.
  return !spinner_->isHidden();
}

void TimeSelectionPage::apply(const CheckInState& state) {
  // An unchanged list keeps its tiles, so a mere change of status does not delete the tile that
  // was just tapped.
  if (state.durationOptions != durations_) {
    // Set before buildTiles(), which ends in retitle(), where durations_ is read by tile index.
    durations_ = state.durationOptions;
    buildTiles(durations_.value_or(QList<std::chrono::seconds>{}));
  }
  spinner_->setVisible(!durations_);
  gridBox_->setVisible(durations_.has_value());
  const bool busy = state.status == StateStatus::request;
  // tiles_ and durations_ share their indexes; without durations tiles_ is empty and the optional
  // is not read. With 30 and 60 minutes offered and 60 chosen, only the tile at index 1 shows
  // loading while the request runs.
  for (qsizetype i = 0; i < tiles_.size(); ++i) {
    tiles_.at(i)->setLoading(busy && state.duration == durations_->at(i));
  }
}

void TimeSelectionPage::buildTiles(const QList<std::chrono::seconds>& durations) {
  qDeleteAll(tiles_);
  tiles_.clear();
  for (const std::chrono::seconds duration : durations) {
    auto* tile = new SelectionTile(look_);
    tile->setTappable(true);
    grid_->addWidget(tile);
    connect(tile, &QAbstractButton::clicked, this, [this, duration] { choose(duration); });
    tiles_ << tile;
  }
  retitle();
}

void TimeSelectionPage::retitle() {
  const L10n l10n = l10nOf(this);
  frame_->setTitle(l10n.chooseTimePeriod());
  heading_->setText(l10n.chooseTimePeriod());
  for (qsizetype i = 0; i < tiles_.size(); ++i) {
    tiles_.at(i)->setTitle(formatDurationForSelection(durations_->at(i), l10n));
  }
}

void TimeSelectionPage::setLook(const Look& look) {
  look_ = look;
  restyle();
}

void TimeSelectionPage::restyle() {
  const Look& look = look_;
  const std::optional<ScreenClass> screen = look.screen;
  const AppTextTheme text;
  styleLabel(heading_, forScreen(text.semibold34, text.semibold24, screen),
             look.panel.secondaryText.value_or(AppColorTheme().textPrimary));
  const int headingSpace = kHeadingSpace.choose(screen);
  heading_->setContentsMargins(0, headingSpace, 0, headingSpace);
  heading_->setVisible(!look.isPhone());
  const bool portrait = window()->height() > window()->width();
  // Two columns only on a terminal standing upright: a window of 1080 x 1920 gives 2, one of 1920
  // x 1080 gives 1. A square window counts as landscape.
  grid_->setGrid({look.isTerminal() && portrait ? 2 : 1, kColumnGap.choose(screen), kRowGap.choose(screen),
                  SelectionTile::tileHeight(screen)});
  const int space = kGridSpace.choose(screen);
  grid_->setContentsMargins(0, space, 0, space);
  scroll_->setScreen(screen);
}

void TimeSelectionPage::choose(std::chrono::seconds duration) {
  // One duration at a time: the holder ignores another while it starts the checkout.
  if (flow_->state().status == StateStatus::request) {
    return;
  }
  // An anonymous booking starts no checkout here. The duration is stored first, because the
  // confirmation page is given only the holder, and no lead is needed as the page navigates at
  // once.
  if (flow_->booksAnonymously()) {
    flow_->setDuration(duration);
    app_.navigator()->push(CheckoutConfirmationPage::route(app_, flow_));
    return;
  }
  const QString resourceId = flow_->state().resource.id;
  if (!hasMainTile(app_.session()->state().displayPanel, resourceId)) {
    // No tile of this panel books the resource: nothing is sent.
    app_.notifications()->showError(ErrorModel::local(ErrorType::resourceUnavailable));
    return;
  }
  // Opened after the early returns, so a refused tap opens no lead.
  lead_.open();
  spawn(flow_->startCheckout(resourceId, duration));
}

void TimeSelectionPage::follow(const CheckInState& state) {
  // Tested before the lead: going back to the choice of service needs no start from this page,
  // only that it is on top.
  if (state.action == CheckInNextAction::service && isTop()) {
    // The flow goes back to the choice of service; what went wrong is still told.
    if (state.status == StateStatus::failure && state.errors) {
      for (const ErrorModel& error : *state.errors) {
        app_.notifications()->showError(error);
      }
    }
    app_.navigator()->pop();
    return;
  }
  const bool leads = lead_.isOpen() && isTop();
  // A booking is enough here whatever the status, while a checkout form below also needs success
  // and no pending action.
  if (state.booking && leads) {
    // Closed before navigating, so a state published during the page change finds no lead and
    // cannot navigate a second time.
    lead_.close();
    goToSuccessPage(app_, *state.booking, flow_);
    return;
  }
  if (state.status == StateStatus::failure) {
    handleErrorsRoute(app_, this, state.errors);
  } else if (state.status == StateStatus::success && state.checkoutForm && leads && !state.action) {
    lead_.close();
    goToCheckout(app_, flow_, *state.checkoutForm, state.result);
  }
}

bool TimeSelectionPage::isTop() const {
  const Navigator* navigator = app_.navigator();
  return navigator && navigator->isTop(this);
}
