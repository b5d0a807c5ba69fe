/*
 * Runs the pairing screen and gives its route up to the start page once the session reports a
 * paired panel. Session changes reach onSession(), which hands failures to the error routing,
 * takes over the session's language once and then tries leaveWhenPaired(); the same attempt is
 * made again when a covering route goes away. Appearance takes a separate path: setLook() sets
 * fonts and gaps and rebuilds the column when needed, then leaves the sizes to relayout(), which a
 * resize also calls.
 */
#include "ui/pages/pairing/pairing_page.h"

#include "state/resource/resource_details_controller.h"
#include "state/root_page.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/start_page.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/layout/refreshable_area.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/text/label_style.h"
#include "ui/kit/text/welcome_title.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/pages/pairing/pairing_code_widget.h"
#include "ui/pages/pairing/pairing_page_instruction.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The share of the page's width the greeting, the code and the steps take.
constexpr ScreenClassChoice<double> kLandscapeWidth{0.5, 0.6, {}, {}, 0.28};
constexpr ScreenClassChoice<double> kPortraitWidth{0.85, 0.6, {}, {}, 0.85};
constexpr ScreenClassChoice<int> kTitleGap{36, 20, {}, {}, 72};
constexpr ScreenClassChoice<int> kInstructionSpace{16, {}, {}, {}, 24};
constexpr ScreenClassChoice<int> kBottomPadding{28, 16, {}, {}, 40};
constexpr int kPhoneInstructionBelow = 20;
constexpr int kTopSpaceWeight = 10;
constexpr int kMiddleSpaceWeight = 20;

// An empty widget serves as the gap instead of layout spacing, so that setLook() can change its
// height or hide it and it survives a rebuild of the column.
QWidget* gap(QWidget* parent) {
  auto* space = new QWidget(parent);
  space->setFixedHeight(0);
  return space;
}

// A panel without an organization is not paired yet, even if it already carries a code. During
// loading or after a failure the answer is no, whatever panel the state still holds.
bool paired(const SessionState& state) {
  return state.status == StateStatus::success && state.displayPanel && state.displayPanel->organization;
}

} // namespace

PageRoute PairingPage::route(AppContext& app) {
  return PageRoute{routeName(), [&app] { return new PairingPage(app, app.icons()); }};
}

PairingPage::PairingPage(AppContext& app, std::shared_ptr<const IconFont> icons, QWidget* parent)
    : QWidget(parent), app_(app), session_(app.session()),
      pageLocale_(new LocalizationScope(Locale(u"en"), this)) {
  // A plain widget fills its background from the palette just when this is switched on.
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, AppColorTheme().white);
  setPalette(colors);

  // Parented at once, so that every text below is read from the page's own language.
  auto* content = new QWidget(this);
  welcome_ = new WelcomeTitle({}, content);
  titleGap_ = gap(content);
  code_ = new PairingCodeWidget(app, {}, content);
  instructionAbove_ = gap(content);
  instruction_ = new PairingPageInstruction(app, {}, content);
  instructionBelow_ = gap(content);
  autoUpdate_ = plainLabel(content);
  bottomGap_ = gap(content);
  retranslateWith(autoUpdate_, [this](const L10n& l10n) { autoUpdate_->setText(l10n.pageAutoUpdate()); });
  // Left empty on purpose: setLook() fills the column and takes an empty one as the sign of its
  // first run.
  new QVBoxLayout(content);

  // The refresh closure gets its own share of the session, so it does not depend on the page's
  // member.
  const std::shared_ptr<SessionController> session = session_;
  area_ = new RefreshableArea(
      content, [session]() -> QCoro::Task<> { co_await session->initDisplayPanel(); }, {}, this);
  AppBarOptions options;
  options.showRegion = true;
  options.showLanguage = true;
  options.pageLocale = pageLocale_;
  options.borderOnScroll = true;
  options.titleMaxWidthFactor = kLandscapeWidth.fallback;
  bar_ = new BaseAppBar(app, options, {}, this);
  navigateOnIntents(app, *bar_);
  bar_->followScrolling(area_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar_);
  column->addWidget(area_, 1);

  // The page is the connection's context, so no session change is delivered to it after its
  // destruction.
  QObject::connect(session_.get(), &SessionController::stateChanged, this,
                   [this](const SessionState&, const SessionState& current) { onSession(current); });
  if (Navigator* navigator = app.navigator()) {
    QObject::connect(navigator, &Navigator::routeUncovered, this, [this, navigator](QWidget* route) {
      // A page that covered this one may have hidden the pairing: the page leaves now.
      if (route == navigator->routeOf(this)) {
        leaveWhenPaired(session_->state());
      }
    });
  }
  // Stays at the end because setLook() uses the area, the gaps and the labels, which must all
  // exist before a look arrives.
  keepLook(this, *session_, std::move(icons));
}

// Errors that get no page of their own end as notifications, since no handler is passed for them.
// States that are neither a failure nor a success change nothing here.
void PairingPage::onSession(const SessionState& state) {
  if (state.status == StateStatus::failure) {
    handleErrorsRoute(app_, this, state.errors);
    return;
  }
  if (state.status != StateStatus::success) {
    return;
  }
  // Once per page: later the language is the operator's choice in the top bar.
  if (!sessionLocaleApplied_) {
    sessionLocaleApplied_ = true;
    pageLocale_->setLocale(state.locale);
  }
  leaveWhenPaired(state);
}

// Safe to call repeatedly: each condition that is not met yet simply returns, and a later session
// change or uncovering tries again.
void PairingPage::leaveWhenPaired(const SessionState& state) {
  Navigator* navigator = app_.navigator();
  if (!paired(state) || !navigator) {
    return;
  }
  QWidget* route = navigator->routeOf(this);
  // While something covers the page it stays in place, so that the route on top is not disturbed;
  // routeUncovered brings the control back here.
  if (!route || !navigator->isTop(route)) {
    return;
  }
  const ResourceDetailsState& resources = app_.resourceDetails()->state();
  // The shell puts the start page in place once the first resources are in.
  if (awaitsFirstResources(state.displayPanel, resources)) {
    return;
  }
  // Kept as the last step, since it takes away the page's own route. Missing resources count as an
  // empty list for the decision.
  navigator->replace(route,
                     startPageRoute(app_, decideRootPage(state.displayPanel,
                                                         resources.resources.value_or(QList<Resource>{}))));
}

void PairingPage::setLook(const Look& look) {
  // Has to be worked out before look_ is overwritten. The check for an empty column makes the
  // first call build the arrangement even when the new look is of the same kind as the default
  // one.
  const bool arrangementChanged = look.isPhone() != look_.isPhone() || !area_->widget()->layout()->count();
  look_ = look;
  const AppColorTheme colors;
  const AppTextTheme text;
  styleLabel(autoUpdate_, look.isTerminal() ? scale(text.semibold17) : text.semibold17, colors.textSecondary);
  titleGap_->setFixedHeight(kTitleGap.choose(look.screen));
  instructionAbove_->setFixedHeight(kInstructionSpace.choose(look.screen));
  instructionBelow_->setFixedHeight(look.isPhone() ? kPhoneInstructionBelow
                                                   : kInstructionSpace.choose(look.screen));
  bottomGap_->setFixedHeight(kBottomPadding.choose(look.screen));
  // A phone's column leaves out these two widgets, but they remain children of the content and
  // would still be drawn at an old position if they were not hidden.
  autoUpdate_->setVisible(!look.isPhone());
  instructionAbove_->setVisible(!look.isPhone());

  if (arrangementChanged) {
    // A phone has the steps' button at the foot of the page, every other screen the steps under the
    // code.
    auto* column = static_cast<QVBoxLayout*>(area_->widget()->layout());
    // takeAt() hands over the layout item, which must be deleted here. Deleting it leaves its
    // widget alone, so the same widgets can be added again below.
    while (QLayoutItem* item = column->takeAt(0)) {
      delete item;
    }
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Together with the middle stretch this splits the spare height one to two: of 300 spare
    // pixels, 100 go above the greeting and 200 below the code or the steps.
    column->addStretch(kTopSpaceWeight);
    column->addWidget(welcome_, 0, Qt::AlignHCenter);
    column->addWidget(titleGap_);
    column->addWidget(code_, 0, Qt::AlignHCenter);
    if (!look.isPhone()) {
      column->addWidget(instructionAbove_);
      column->addWidget(instruction_, 0, Qt::AlignHCenter);
      column->addWidget(instructionBelow_);
    }
    column->addStretch(kMiddleSpaceWeight);
    if (look.isPhone()) {
      column->addWidget(instruction_, 0, Qt::AlignHCenter);
      column->addWidget(instructionBelow_);
    } else {
      column->addWidget(autoUpdate_);
    }
    column->addWidget(bottomGap_);
  }
  // The furniture below takes the look after the page: sizes that depend on its fonts are taken
  // once it has.
  QTimer::singleShot(0, this, &PairingPage::relayout);
}

void PairingPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

// A square page counts as portrait, because landscape needs a width greater than the height. With
// a width of 400, a factor of 0.85 and a space of 16, the content is 340 wide and the stacked code
// 2 * 340 + 16 = 696 high.
void PairingPage::relayout() {
  const bool landscape = width() > height();
  const double factor = (landscape ? kLandscapeWidth : kPortraitWidth).choose(look_.screen);
  const int contentWidth = static_cast<int>(width() * factor);
  // A phone held upright has room for the two halves only one above the other.
  const bool stacked = look_.isPhone() && !landscape;
  // The stacking is set before the size, so the resize that follows already places the squares in
  // the right arrangement.
  code_->setStacked(stacked);
  code_->setFixedSize(contentWidth, PairingCodeWidget::heightFor(contentWidth, stacked, look_));
  welcome_->setFixedWidth(contentWidth);
  instruction_->fitWidth(contentWidth);
}
