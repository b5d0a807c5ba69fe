/*
 * Confirms a finished check-in or check-out by joining an OutcomeView, which shows the result,
 * with a TicketPrinting, which prints and counts down to the return. Changes in the printing, the
 * session or the language all lead to refresh, which works out the texts anew from the current
 * state instead of tracking what changed. Failures of the flow go to the shared error routing.
 */
#include "ui/pages/check_in/success_page.h"

#include "state/check_in/check_in_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/check_in/outcome_view.h"
#include "ui/pages/check_in/ticket_printing.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/theming/icon_glyphs.h"

#include <QVBoxLayout>

namespace {

const QColor kCheckOutGreen{0x09, 0xC7, 0x55};

// Without a panel the short countdown applies. The value is read once, at construction, so a later
// change of the panel does not move the deadline.
std::chrono::seconds countdownFor(const std::optional<DisplayPanel>& panel) {
  return panel && panel->allowInteraction ? SuccessPage::kInteractiveCountdown : SuccessPage::kShortCountdown;
}

} // namespace

PageRoute SuccessPage::route(AppContext& app, const BookingOrder& booking,
                             std::shared_ptr<CheckInController> flow, bool isCheckIn) {
  return PageRoute{routeName(), [&app, booking, flow, isCheckIn] {
                     return new SuccessPage(app, booking, flow, isCheckIn);
                   }};
}

// The printing helper gets booking_ and isCheckIn_, so both must stay declared before printing_.
// It may start the print inside its own constructor, before changed is connected below; the
// changed it emits from a zero-delay timer then brings the page up to date.
SuccessPage::SuccessPage(AppContext& app, BookingOrder booking, std::shared_ptr<CheckInController> flow,
                         bool isCheckIn, const Look& look, QWidget* parent)
    : QWidget(parent), app_(app), booking_(std::move(booking)), flow_(std::move(flow)), isCheckIn_(isCheckIn),
      outcome_(new OutcomeView(app, isCheckIn_ ? std::optional(booking_) : std::nullopt, look)),
      back_(new ExtendedButton(ExtendedButtonType::secondary, look)),
      printing_(new TicketPrinting(app, this, booking_, countdownFor(app.session()->state().displayPanel),
                                   isCheckIn_)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new BackgroundOverlay(app, false, outcome_, this));
  outcome_->setIcon(isCheckIn_ ? IconGlyph::circleCheck : IconGlyph::rightFromBracket,
                    isCheckIn_ ? std::nullopt : std::optional(kCheckOutGreen));
  outcome_->addButton(back_);
  connect(back_, &ExtendedButton::clicked, this, &SuccessPage::leave);
  connect(printing_, &TicketPrinting::changed, this, &SuccessPage::refresh);
  // The flow may be null, and then there are no failures to route. With the page as context the
  // connection ends with the page, although the holder can live on.
  if (flow_) {
    connect(flow_.get(), &CheckInController::stateChanged, this,
            [this](const CheckInState&, const CheckInState& current) {
              if (current.status == StateStatus::failure) {
                handleErrorsRoute(app_, this, current.errors);
              }
            });
  }
  connect(app_.session().get(), &SessionController::stateChanged, this, &SuccessPage::refresh);
  retranslateWith(this, [this](const L10n&) { refresh(); });
  keepLook(this, *app_.session(), app_.icons());
}

void SuccessPage::refresh() {
  const L10n l10n = l10nOf(this);
  const TicketPrinting& printing = *printing_;
  // The outcome's texts are left alone while printing; they catch up when the next printer state
  // triggers another refresh.
  if (printing.isPrinting()) {
    outcome_->setPrinting(l10n.badgePrintingTitle(), !printing.isBrotherPrinter());
    return;
  }
  const SessionState& session = app_.session()->state();
  outcome_->setPrinting(std::nullopt);
  outcome_->setTitle(successTitle(isCheckIn_, printing.hasDocument(), printing.printerState().status, l10n));
  outcome_->setSubtitle(
      successSubtitle(isCheckIn_, session.displayPanel, session.locale.languageCode(), l10n));
  back_->setLabel(printing.backToStartLabel(l10n));
}

void SuccessPage::leave() {
  Navigator* navigator = app_.navigator();
  // Only the page on top may pop, so a late click cannot remove some other page. This goes back
  // one page, whereas the countdown returns to the first.
  if (navigator && navigator->isTop(navigator->routeOf(this))) {
    navigator->pop();
  }
}

QString successTitle(bool isCheckIn, bool hasDocument, StateStatus printerStatus, const L10n& l10n) {
  if (!isCheckIn) {
    return l10n.checkOutSuccessTitle();
  }
  if (!hasDocument) {
    return l10n.successCheckInTitle();
  }
  // Any status but failure reads as printed, so refresh deals with a running print before it asks
  // for this title.
  return printerStatus == StateStatus::failure ? l10n.badgePrintFailedTitle() : l10n.badgePrintedTitle();
}

QString successSubtitle(bool isCheckIn, const std::optional<DisplayPanel>& panel, const QString& languageCode,
                        const L10n& l10n) {
  if (!isCheckIn) {
    // A panel without an organization, or no panel, gives the text an empty name.
    return l10n.checkOutSuccessSubtitle(panel && panel->organization ? panel->organization->name : QString());
  }
  if (panel) {
    if (auto message = panel->successLoc.valueOrFirst(languageCode)) {
      return *message;
    }
  }
  return l10n.successCheckInSubtitle();
}
