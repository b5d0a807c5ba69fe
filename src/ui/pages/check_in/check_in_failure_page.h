#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/error/error_model.h"
#include "core/foundation/clock.h"
#include "state/state_status.h"
#include "ui/app/page_route.h"
#include "ui/theming/look.h"

#include <QWidget>

#include <optional>

class AppContext;
class BaseAppBar;
class ExtendedButton;
class L10n;
class OutcomeView;
class TicketPrinting;

// Why a check-in or check-out did not go through, with the queue ticket when the booking has one and
// a countdown of 10 s back to the start. A booking that was checked in already can have its ticket
// or label printed again when its tile names a document; the countdown goes on meanwhile.
class CheckInFailurePage : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kCountdown{10};

  static QString routeName() { return QStringLiteral("CheckInFailurePage"); }
  static PageRoute route(AppContext& app, const ErrorModel& error, const std::optional<BookingOrder>& booking,
                         bool isCheckIn);

  CheckInFailurePage(AppContext& app, ErrorModel error, std::optional<BookingOrder> booking, bool isCheckIn,
                     const Look& look = {}, QWidget* parent = nullptr);

  OutcomeView* outcome() const { return outcome_; }
  ExtendedButton* backButton() const { return back_; }
  // None when no reprint is offered.
  ExtendedButton* reprintButton() const { return reprint_; }
  const TicketPrinting& printing() const { return *printing_; }

private:
  void refresh();
  void leave();
  bool hasQueueTicket() const;

  AppContext& app_;
  ErrorModel error_;
  std::optional<BookingOrder> booking_;
  bool isCheckIn_;
  BaseAppBar* bar_;
  OutcomeView* outcome_;
  ExtendedButton* back_;
  ExtendedButton* reprint_ = nullptr;
  TicketPrinting* printing_;
};

// Only a check-in of a booking that was checked in already, whose tile names a document.
bool reprintOffered(bool hasDocument, const ErrorModel& error, bool isCheckIn);
// reprinted: a reprint was offered and asked for.
QString failureTitle(bool reprinted, StateStatus printerStatus, bool hasQueueTicket, bool isCheckIn,
                     const L10n& l10n);
// The reason by the error's kind, with the times of the scan where the server gave them; never the
// server's own texts.
QString failureSubtitle(const ErrorModel& error, TimePoint now, const L10n& l10n);
