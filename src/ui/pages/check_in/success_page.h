#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/display_panel/display_panel.h"
#include "state/state_status.h"
#include "ui/app/page_route.h"
#include "ui/theming/look.h"

#include <QWidget>

#include <memory>

class AppContext;
class CheckInController;
class ExtendedButton;
class L10n;
class OutcomeView;
class TicketPrinting;

// The end of a check-in, a check-out or a booking made here: the confirmation, the queue ticket and
// the operator's thanks. A check-in prints the booking's ticket at once; the countdown (5 s, 15 s on
// a panel that allows interaction) starts once the print has ended, then the terminal returns to its
// first page.
class SuccessPage : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kShortCountdown{5};
  static constexpr std::chrono::seconds kInteractiveCountdown{15};

  static QString routeName() { return QStringLiteral("SuccessPage"); }
  static PageRoute route(AppContext& app, const BookingOrder& booking,
                         std::shared_ptr<CheckInController> flow, bool isCheckIn = true);

  // The flow's holder stays open: its creator closes it.
  SuccessPage(AppContext& app, BookingOrder booking, std::shared_ptr<CheckInController> flow,
              bool isCheckIn = true, const Look& look = {}, QWidget* parent = nullptr);

  OutcomeView* outcome() const { return outcome_; }
  ExtendedButton* backButton() const { return back_; }
  const TicketPrinting& printing() const { return *printing_; }

private:
  void refresh();
  void leave();

  AppContext& app_;
  BookingOrder booking_;
  std::shared_ptr<CheckInController> flow_;
  bool isCheckIn_;
  OutcomeView* outcome_;
  ExtendedButton* back_;
  TicketPrinting* printing_;
};

QString successTitle(bool isCheckIn, bool hasDocument, StateStatus printerStatus, const L10n& l10n);
// A check-in thanks with the panel's message in the language, else its first one, else the default.
QString successSubtitle(bool isCheckIn, const std::optional<DisplayPanel>& panel, const QString& languageCode,
                        const L10n& l10n);
