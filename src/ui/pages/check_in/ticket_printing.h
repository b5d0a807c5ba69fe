#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/foundation/clock.h"
#include "state/print/printer_state.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <optional>

class AppContext;
class L10n;
class QWidget;

// What the success and the check-in failure page share: printing the booking's ticket or badge on
// the terminal's printer, at once or when the visitor asks again, and the countdown back to the
// first page. The deadline is fixed when this is made. A page that prints at once holds its
// countdown while that print runs; a page that prints on request never stops counting, so it always
// leaves. Owned by the page.
class TicketPrinting : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kTick{1};

  TicketPrinting(AppContext& app, QWidget* page, std::optional<BookingOrder> booking,
                 std::chrono::seconds untilDeadline, bool printImmediately);

  // With a document for the booking: prints it when the page prints at once or for a retry; every
  // other case starts the countdown.
  void printDocument(bool isRetry = false);

  // A booking id and a document template were found for the booking.
  bool hasDocument() const { return hasDocument_; }
  bool reprintAsked() const { return reprintAsked_; }
  bool isCountingDown() const { return timer_.isActive(); }
  const PrinterState& printerState() const;
  bool isPrinting() const;
  // A Brother label printer prints without the spinner.
  bool isBrotherPrinter() const;

  // "Back to Start (05)": the whole seconds left, never below 0 or above 1000.
  QString backToStartLabel(const L10n& l10n) const;

Q_SIGNALS:
  // After every tick and every printer state: the page shows the countdown and the printing anew.
  void changed();

private:
  void onPrinterState(const PrinterState& state);
  void handleTimerStart(const PrinterState& state);
  void startCountdown();
  void tick();

  AppContext& app_;
  QPointer<QWidget> page_;
  std::optional<BookingOrder> booking_;
  TimePoint untilDate_;
  bool printImmediately_;
  bool hasDocument_ = false;
  bool reprintAsked_ = false;
  QTimer timer_;
};

// The countdown's text for the time left until the deadline.
QString backToStartLabel(const L10n& l10n, std::chrono::microseconds left);
