/*
 * Shows why a check-in or check-out was refused and, where a reprint is offered, how that print
 * went. The error and the booking are fixed at construction; the printing state, the session and
 * the language can change, and each change runs refresh, which sets the texts anew. The free
 * functions at the end choose the title, the subtitle and whether to offer a reprint from their
 * arguments alone, without touching a widget. The page closes through leave.
 */
#include "ui/pages/check_in/check_in_failure_page.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/check_in/outcome_view.h"
#include "ui/pages/check_in/ticket_printing.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/icon_glyphs.h"
#include "ui/utilities/duration_format.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

AppBarOptions printerWarningOnly() {
  AppBarOptions options;
  options.showPrinterWarning = true;
  options.borderOnScroll = true;
  return options;
}

// A page too low for its content scrolls; the frame stays see-through over the background.
QScrollArea* scrolling(QWidget* content, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidget(content);
  area->viewport()->setAutoFillBackground(false);
  // Must follow setWidget, which switches the content's background filling on.
  content->setAutoFillBackground(false);
  return area;
}

// The server sends the minutes as any JSON number; anything else says nothing.
std::optional<std::chrono::minutes> allowedAdvanceOf(const std::optional<ScanMeta>& meta) {
  if (!meta || !meta->allowedAdvance || !meta->allowedAdvance->isDouble()) {
    return std::nullopt;
  }
  // The cast below drops the fraction, so 90.5 gives 90 minutes, and a value of 1e9 is first cut
  // to 10,000,000.
  const double minutes = meta->allowedAdvance->toDouble();
  // Converting NaN or an infinity to an integer is undefined, and the clamp would let NaN through.
  if (!std::isfinite(minutes)) {
    return std::nullopt;
  }
  // Far beyond any advance a booking allows, and far inside the count's range.
  return std::chrono::minutes(static_cast<qint64>(std::clamp(minutes, -1e7, 1e7)));
}

} // namespace

PageRoute CheckInFailurePage::route(AppContext& app, const ErrorModel& error,
                                    const std::optional<BookingOrder>& booking, bool isCheckIn) {
  // The error and the booking are copied into the builder, so it may run after the caller's
  // objects are gone; app is held by reference and must outlive it.
  return PageRoute{routeName(), [&app, error, booking, isCheckIn] {
                     return new CheckInFailurePage(app, error, booking, isCheckIn);
                   }};
}

// The outcome view and the printing read the member booking_, because the parameter has already
// been moved from; booking_ must stay declared before them.
CheckInFailurePage::CheckInFailurePage(AppContext& app, ErrorModel error, std::optional<BookingOrder> booking,
                                       bool isCheckIn, const Look& look, QWidget* parent)
    : QWidget(parent), app_(app), error_(std::move(error)), booking_(std::move(booking)),
      isCheckIn_(isCheckIn), bar_(new BaseAppBar(app, printerWarningOnly(), look)),
      outcome_(new OutcomeView(app, booking_, look)),
      back_(new ExtendedButton(ExtendedButtonType::secondary, look)),
      printing_(new TicketPrinting(app, this, booking_, kCountdown, false)) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar_);
  navigateOnIntents(app, *bar_);
  QScrollArea* area = scrolling(outcome_, content);
  column->addWidget(area, 1);
  bar_->followScrolling(area);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new BackgroundOverlay(app, false, content, this));

  outcome_->setIcon(IconGlyph::circleExclamation, AppColorTheme().error);
  outcome_->addButton(back_);
  connect(back_, &ExtendedButton::clicked, this, &CheckInFailurePage::leave);
  // Decided once, as the error and the booking do not change afterwards; without an offer reprint_
  // stays null, and refresh checks for that.
  if (reprintOffered(printing_->hasDocument(), error_, isCheckIn_)) {
    reprint_ = new ExtendedButton(ExtendedButtonType::primary, look);
    outcome_->addButton(reprint_);
    connect(reprint_, &ExtendedButton::clicked, printing_, [this] { printing_->printDocument(true); });
  }
  connect(printing_, &TicketPrinting::changed, this, &CheckInFailurePage::refresh);
  connect(app_.session().get(), &SessionController::stateChanged, this, &CheckInFailurePage::refresh);
  retranslateWith(this, [this](const L10n&) { refresh(); });
  keepLook(this, *app_.session(), app_.icons());
}

bool CheckInFailurePage::hasQueueTicket() const {
  return booking_ && booking_->queueTicket;
}

// While a print runs only the printing view is set. The change that ends it brings another call,
// which takes that view away and sets all texts again.
void CheckInFailurePage::refresh() {
  const L10n l10n = l10nOf(this);
  const TicketPrinting& printing = *printing_;
  if (printing.isPrinting()) {
    outcome_->setPrinting(hasQueueTicket() ? l10n.ticketPrintingTitle() : l10n.badgePrintingTitle(),
                          !printing.isBrotherPrinter());
    return;
  }
  outcome_->setPrinting(std::nullopt);
  // A reprint counts only where the button exists, so other pages keep the title of the failure
  // itself.
  const bool reprinted = reprint_ && printing.reprintAsked();
  outcome_->setTitle(
      failureTitle(reprinted, printing.printerState().status, hasQueueTicket(), isCheckIn_, l10n));
  // The clock is read on each refresh, so the time since an earlier scan is as of the latest one.
  outcome_->setSubtitle(failureSubtitle(error_, app_.clock().now(), l10n));
  back_->setLabel(printing.backToStartLabel(l10n));
  if (reprint_) {
    reprint_->setLabel(hasQueueTicket() ? l10n.printTicketAgain() : l10n.printLabelAgain());
  }
}

void CheckInFailurePage::leave() {
  Navigator* navigator = app_.navigator();
  // With another page in front, pop would take that page off instead of this one.
  if (navigator && navigator->isTop(navigator->routeOf(this))) {
    navigator->pop();
  }
}

bool reprintOffered(bool hasDocument, const ErrorModel& error, bool isCheckIn) {
  // An error without a type compares unequal to the value, so it offers no reprint.
  return hasDocument && isCheckIn && error.type == ErrorType::scanAlreadyScanned;
}

// The printer's status matters only after a reprint: a failure with a queue ticket gives the
// ticket's print-failed title, and any other status gives the printed title. A print still running
// does not get here, since refresh returns before.
QString failureTitle(bool reprinted, StateStatus printerStatus, bool hasQueueTicket, bool isCheckIn,
                     const L10n& l10n) {
  if (!reprinted) {
    return isCheckIn ? l10n.checkInFailed() : l10n.checkOutFailureTitle();
  }
  if (printerStatus == StateStatus::failure) {
    return hasQueueTicket ? l10n.ticketPrintFailedTitle() : l10n.badgePrintFailedTitle();
  }
  return hasQueueTicket ? l10n.ticketPrintedTitle() : l10n.badgePrintedTitle();
}

QString failureSubtitle(const ErrorModel& error, TimePoint now, const L10n& l10n) {
  if (!error.type) {
    return l10n.invalidScanErrorMessage();
  }
  switch (*error.type) {
  case ErrorType::scanInvalid:
    return l10n.checkInScanInvalid();
  case ErrorType::scanUnpaid:
    return l10n.checkInScanUnpaid();
  case ErrorType::scanTooLate:
    return l10n.checkInScanTooLate();
  case ErrorType::scanResourceNotAllowed:
    return l10n.checkInScanNotAllowed();
  case ErrorType::scanAlreadyScanned:
    // A scan at 10:00 seen at 10:25 is told as 25 minutes ago; without the time of the scan the
    // plain sentence is used.
    if (error.scanMeta && error.scanMeta->scannedAt) {
      return l10n.checkInScanScannedTime(
          formatDurationAdaptive(now - error.scanMeta->scannedAt->instant(), l10n));
    }
    return l10n.checkInScanScanned();
  case ErrorType::scanTooEarly:
    if (const std::optional<std::chrono::minutes> advance = allowedAdvanceOf(error.scanMeta)) {
      return l10n.checkInScanTooEarlyTime(formatDurationAdaptive(*advance, l10n));
    }
    return l10n.checkInScanTooEarly();
  case ErrorType::noEmailRegistration:
    return l10n.noEmailRegistrationErrorTitle();
  case ErrorType::checkInNotAllowed:
    return l10n.checkInNotAllowed();
  // Kinds without a text of their own read the same as an error without a type.
  default:
    return l10n.invalidScanErrorMessage();
  }
}
