#include "ui/pages/check_in/ticket_printing.h"

#include "core/async/spawn.h"
#include "l10n/l10n.h"
#include "state/print/printer_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/pages/check_in/ticket_document.h"

#include <QWidget>

#include <algorithm>

TicketPrinting::TicketPrinting(AppContext& app, QWidget* page, std::optional<BookingOrder> booking,
                               std::chrono::seconds untilDeadline, bool printImmediately)
    : QObject(page), app_(app), page_(page), booking_(std::move(booking)),
      untilDate_(app.clock().now() + untilDeadline), printImmediately_(printImmediately) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kTick);
  connect(&timer_, &QTimer::timeout, this, &TicketPrinting::tick);
  // Listening before the first print, so the page hears how its own print ended.
  connect(app_.printer().get(), &PrinterController::stateChanged, this,
          [this](const PrinterState&, const PrinterState& current) { onPrinterState(current); });
  printDocument();
  // Once the page is up: a print that already ended (no printer) lets the countdown go.
  QTimer::singleShot(0, this, [this] {
    handleTimerStart(printerState());
    Q_EMIT changed();
  });
}

void TicketPrinting::printDocument(bool isRetry) {
  const std::optional<TicketDocument> document =
      ticketDocumentFor(app_.session()->state().displayPanel, booking_);
  if (document) {
    hasDocument_ = true;
    if (printImmediately_ || isRetry) {
      // A reprint does not hold the countdown: a print that fails the same way again publishes no
      // state, and nothing would start it again.
      if (printImmediately_) {
        timer_.stop();
      }
      reprintAsked_ = reprintAsked_ || isRetry;
      spawn(app_.printer()->printDocument(document->bookingId, document->templateId));
      Q_EMIT changed();
      return;
    }
  }
  startCountdown();
}

const PrinterState& TicketPrinting::printerState() const {
  return app_.printer()->state();
}

bool TicketPrinting::isPrinting() const {
  return printerState().status == StateStatus::request;
}

bool TicketPrinting::isBrotherPrinter() const {
  const std::optional<PrinterDeviceModel>& printer = printerState().printer;
  return printer && printer->source == PrinterSourceType::brother;
}

QString TicketPrinting::backToStartLabel(const L10n& l10n) const {
  return ::backToStartLabel(l10n, untilDate_ - app_.clock().now());
}

void TicketPrinting::onPrinterState(const PrinterState& state) {
  handleTimerStart(state);
  if (NotificationHost* notifications = app_.notifications(); notifications && state.errors) {
    for (const ErrorModel& error : *state.errors) {
      notifications->showError(error);
    }
  }
  Q_EMIT changed();
}

void TicketPrinting::handleTimerStart(const PrinterState& state) {
  if (printImmediately_ && state.status != StateStatus::success && state.status != StateStatus::failure) {
    return;
  }
  startCountdown();
}

// A running countdown keeps its beat: restarting it would only put the next tick off.
void TicketPrinting::startCountdown() {
  if (!timer_.isActive()) {
    timer_.start();
  }
}

void TicketPrinting::tick() {
  if (!page_) {
    timer_.stop();
    return;
  }
  Navigator* navigator = app_.navigator();
  const QWidget* route = navigator ? navigator->routeOf(page_) : nullptr;
  // Only the page on top leaves; one that is covered leaves on the first tick after it is uncovered.
  if (app_.clock().now() >= untilDate_ && route && navigator->isTop(route)) {
    timer_.stop();
    navigator->popToFirst();
  }
  Q_EMIT changed();
}

QString backToStartLabel(const L10n& l10n, std::chrono::microseconds left) {
  const auto seconds =
      std::clamp<qint64>(std::chrono::duration_cast<std::chrono::seconds>(left).count(), 0, 1000);
  return QStringLiteral("%1 (%2)").arg(l10n.backToStart()).arg(seconds, 2, 10, QLatin1Char('0'));
}
