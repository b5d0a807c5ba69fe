/*
 * Turns the flow's answers into summary rows and leads on from them to the booking, back to an
 * earlier page or to the start. summary() works out plain Line values from the flow's state, the
 * session's panel and the navigator's stack, and rebuildLines() makes new row widgets only when
 * those values differ from shown_. Changes of flow, session, page stack and language all end in
 * rebuildLines(), while a change of look goes to applyLook(), which restyles the rows already
 * there.
 */
#include "ui/pages/checkout/checkout_confirmation_page.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/activity_timeout.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/layout/column_scroll_area.h"
#include "ui/kit/layout/rounded_card.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/text/label_style.h"
#include "ui/kit/widget_tasks.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/checkout/checkout_chain_frame.h"
#include "ui/pages/checkout/checkout_confirmation_line.h"
#include "ui/pages/checkout/checkout_summary.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/host_avatar.h"
#include "ui/pages/checkout/host_select_page.h"
#include "ui/pages/navigation/checkout_navigation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"
#include "ui/theming/icon_glyphs.h"
#include "ui/utilities/fa_icons.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const ChainPageDesign kDesign{.portraitWidth = {.fallback = 0.85, .mobile = 0.9},
                              .landscapeWidth = {.fallback = 0.5, .mobile = 0.6, .terminal = 0.28},
                              .tracksHeading = false,
                              .scrollsAsWhole = false,
                              .headingInPanelColour = true};
const ScreenClassChoice<int> kGap{.fallback = 24, .mobile = 16, .terminal = 48};
const ScreenClassChoice<int> kCardRadius{.fallback = 16, .mobile = 12, .terminal = 32};

const QString kCustomer = QStringLiteral("customer");

} // namespace

// The same name serves the test in editIfInStack() and the jump in edit(), so a row offers its
// button for a page that popUntil() can find. Edit::none has no page; its rows get no button and
// never reach edit().
QString CheckoutConfirmationPage::editedRoute(Edit edit) {
  switch (edit) {
  case Edit::resource:
    return ResourceSelectionPage::routeName();
  case Edit::services:
    return ServiceSelectionPage::routeName();
  case Edit::host:
    return HostSelectPage::routeName();
  case Edit::forms:
    return FormsPage::routeName();
  case Edit::none:
    break;
  }
  return {};
}

// The route's builder holds its own share of the flow, which therefore lives at least as long as
// the route. The app is held by reference and has to outlive it.
PageRoute CheckoutConfirmationPage::route(AppContext& app, std::shared_ptr<CheckInController> flow) {
  return PageRoute{routeName(), [&app, flow] { return new CheckoutConfirmationPage(app, flow); }};
}

// The parameter `flow` is empty once it has been moved into flow_, so the frame and everything in
// the body use the member.
CheckoutConfirmationPage::CheckoutConfirmationPage(AppContext& app, std::shared_ptr<CheckInController> flow,
                                                   QWidget* parent)
    : QWidget(parent), app_(app), flow_(std::move(flow)),
      frame_(new CheckoutChainFrame(app, flow_, kDesign, this)), card_(new RoundedCard),
      summary_(new QWidget), summaryHeading_(plainLabel(summary_, Qt::AlignLeft)), rows_(new QVBoxLayout),
      buttons_(new QWidget), cancel_(new ExtendedButton(ExtendedButtonType::secondary)),
      confirm_(new ExtendedButton(ExtendedButtonType::primary)) {
  auto* summaryColumn = new QVBoxLayout(summary_);
  summaryColumn->setContentsMargins(0, 0, 0, 0);
  summaryColumn->addWidget(summaryHeading_);
  summaryColumn->addLayout(rows_);
  summaryColumn->addStretch();
  summaryScroll_ = columnScrollArea(summary_);
  auto* cardColumn = new QVBoxLayout(card_);
  cardColumn->addWidget(summaryScroll_);
  cancel_->setExpand(true);
  confirm_->setExpand(true);
  auto* buttons = new QHBoxLayout(buttons_);
  buttons->addWidget(cancel_, 1);
  buttons->addWidget(confirm_, 1);
  // The card takes whatever height the buttons leave.
  QVBoxLayout* column = frame_->column();
  column->addWidget(card_, 1);
  column->addWidget(buttons_);

  // The anonymous flow has no order whose expiry could send the visitor away.
  frame_->setChecksExpiry(!flow_->booksAnonymously());
  // askToLeave() is a coroutine that waits for the visitor's answer; spawn() starts it from this
  // ordinary slot.
  connect(cancel_, &ExtendedButton::clicked, this, [this] { spawn(askToLeave()); });
  // One booking per visitor: presses while it is being made are ignored.
  confirm_->setOperation([this] { return confirm(); });
  if (Navigator* navigator = app_.navigator()) {
    // The frame runs no inactivity timeout, so this page brings its own. A visitor who walks away
    // from the summary ends on the first page, as after Cancel, but without the question.
    auto* timeout = new ActivityTimeout(this, *navigator, app_.durations().inactivityTimeout);
    timeout->setOnTimeout([this] { goToStart(); });
  }
  connect(frame_, &CheckoutChainFrame::lookChanged, this, &CheckoutConfirmationPage::applyLook);
  connect(flow_.get(), &CheckInController::stateChanged, this, [this] { rebuildLines(); });
  connect(app_.session().get(), &SessionController::stateChanged, this, [this] { rebuildLines(); });
  if (Navigator* navigator = app_.navigator()) {
    // The edit buttons follow the pages the flow has passed through.
    connect(navigator, &Navigator::navigated, this, [this] { rebuildLines(); });
  }
  retranslateWith(this, [this](const L10n& l10n) {
    frame_->setTitle(l10n.checkoutConfirmation());
    summaryHeading_->setText(l10n.summary());
    cancel_->setLabel(l10n.cancel());
    confirm_->setLabel(l10n.confirm());
    // Emptying shown_ forces the rebuild: summary() always contains at least the resource row, so
    // it can never equal an empty list.
    shown_.clear();
    rebuildLines();
  });
  // The frame may have received its look before lookChanged was connected above, so the present
  // one is applied by hand.
  applyLook(frame_->look());
}

// Without a navigator there is nowhere to go back to, and the answer is Edit::none. As the answer
// depends on the page stack, it is worked out anew in each summary().
CheckoutConfirmationPage::Edit CheckoutConfirmationPage::editIfInStack(Edit edit) const {
  // A page the flow never passed through cannot be gone back to.
  const Navigator* navigator = app_.navigator();
  return navigator && navigator->contains(editedRoute(edit)) ? edit : Edit::none;
}

// The rows stand in a fixed order: resource, services, host, personal information. The resource
// row is always there; each of the others is left out when the flow holds nothing for it.
QList<CheckoutConfirmationPage::Line> CheckoutConfirmationPage::summary() const {
  const L10n l10n = l10nOf(this);
  const CheckInState& state = flow_->state();
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  const QList<DisplayItem> tiles = panel ? panel->widgets : QList<DisplayItem>{};
  QList<Line> lines;

  const std::optional<ResourceCategory>& category = state.resource.category;
  Line resource;
  // A missing category, a category without an icon and an icon name that faIconNamed() does not
  // know all end at the globe.
  resource.glyph = faIconNamed(category ? category->icon : std::nullopt).value_or(IconGlyph::globe);
  resource.title = category ? category->name : l10n.resource();
  resource.subtitle = state.resource.name;
  // A panel with a single tile leaves nothing else to pick, so its row has no edit button even
  // when the selection page is in the stack. With two tiles, or with no panel known, the stack
  // alone decides.
  resource.edit = panel && panel->widgets.size() == 1 ? Edit::none : editIfInStack(Edit::resource);
  lines.append(resource);

  if (state.service) {
    Line services;
    services.glyph = IconGlyph::wandMagicSparkles;
    services.title = l10n.services();
    services.subtitle = servicesSummary(*state.service);
    // The same rule as for the resource: one service on offer means no choice to go back to.
    services.edit = state.getServices(tiles).size() == 1 ? Edit::none : editIfInStack(Edit::services);
    lines.append(services);
  }
  if (state.host) {
    lines.append(Line{IconGlyph::person, l10n.host(), state.host->title, editIfInStack(Edit::host)});
  }
  // A missing answer or one that is not an object becomes an empty object here, and the row is
  // left out.
  const QJsonObject customer = state.result.value(kCustomer).toObject();
  if (!customer.isEmpty()) {
    lines.append(Line{IconGlyph::user, l10n.personalInformation(), customerSummary(customer),
                      editIfInStack(Edit::forms)});
  }
  return lines;
}

// Compares values before touching widgets, because the signals that lead here also fire for
// changes the summary does not show. Unchanged values keep the present rows.
void CheckoutConfirmationPage::rebuildLines() {
  const QList<Line> next = summary();
  if (next == shown_) {
    return;
  }
  shown_ = next;
  qDeleteAll(lines_);
  lines_.clear();
  const std::optional<CheckoutRichSelectItem>& host = flow_->state().host;
  for (const Line& line : shown_) {
    QWidget* picture = nullptr;
    if (line.glyph == IconGlyph::person && host && host->image) {
      picture = new HostAvatar(app_.images(), *host);
    }
    auto* row =
        new CheckoutConfirmationLine(line.glyph, line.title, line.subtitle, line.edit != Edit::none, picture);
    // A new row has no look yet, and lookChanged will not fire just because the row was made.
    row->setLook(frame_->look());
    const Edit target = line.edit;
    connect(row, &CheckoutConfirmationLine::editRequested, this, [this, target] { edit(target); });
    rows_->addWidget(row);
    lines_.append(row);
  }
}

// Reaches every widget the page styles itself, including the rows in lines_; rows made later get
// the frame's look in rebuildLines(). One gap serves the card's padding, the distance between rows
// and the space around the buttons, so on a terminal all of these are 48.
void CheckoutConfirmationPage::applyLook(const Look& look) {
  const AppTextTheme texts;
  const AppColorTheme theme;
  styleLabel(summaryHeading_, forScreen(texts.semibold24, texts.semibold20, look.screen),
             look.panel.secondaryText.value_or(theme.textPrimary));
  card_->setColors(applyOpacity(look.panel.inputBackground.value_or(theme.surface), look.panel.inputOpacity),
                   look.panel.tertiaryText.value_or(theme.inactive));
  card_->setRadius(kCardRadius.choose(look.screen));
  const int gap = kGap.choose(look.screen);
  card_->layout()->setContentsMargins(gap, gap, gap, gap);
  summary_->layout()->setSpacing(gap);
  rows_->setSpacing(gap);
  // No margin at the sides, so that the buttons end flush with the card above them.
  buttons_->layout()->setContentsMargins(0, gap, 0, gap);
  buttons_->layout()->setSpacing(gap);
  for (CheckoutConfirmationLine* line : lines_) {
    line->setLook(look);
  }
  cancel_->setLook(look);
  confirm_->setLook(look);
}

// Only a return to the resource or the services clears a selection, and it does so before the pop,
// so that the page coming into view finds the flow already cleared. Going back to the host or the
// forms clears nothing here.
void CheckoutConfirmationPage::edit(Edit target) {
  if (target == Edit::resource) {
    flow_->clearFormSelection();
  } else if (target == Edit::services) {
    flow_->clearFormSelection(CheckInNextAction::service);
  }
  if (Navigator* navigator = app_.navigator()) {
    navigator->popUntil(editedRoute(target));
  }
}

// Without an order in the result the page stays as it is, and the visitor can press Confirm again.
// Failures published by the flow are routed by the frame, so they are not handled here.
// whileAlive() ties the wait to the page, which may be popped while the booking is under way.
QCoro::Task<> CheckoutConfirmationPage::confirm() {
  const std::optional<BookingOrder> booking = co_await whileAlive(this, flow_->confirmBooking());
  if (booking) {
    goToSuccessPage(app_, *booking, flow_);
  }
}

QCoro::Task<> CheckoutConfirmationPage::askToLeave() {
  Navigator* navigator = app_.navigator();
  if (!navigator) {
    co_return;
  }
  const std::optional<bool> leave =
      co_await whileAlive(this, ReturnToStartDialog::show(*navigator, frame_->look()));
  // A dialog that ends without an answer counts as staying.
  if (leave.value_or(false)) {
    goToStart();
  }
}

// The common end of a confirmed Cancel and of the inactivity timeout.
void CheckoutConfirmationPage::goToStart() {
  if (Navigator* navigator = app_.navigator()) {
    navigator->popToFirst();
  }
}
