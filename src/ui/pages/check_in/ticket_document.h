#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/display_panel/display_panel.h"

#include <QString>

#include <optional>

// What a booking's ticket or badge is printed from: the booking and the document template of its tile.
struct TicketDocument {
  QString bookingId;
  QString templateId;

  bool operator==(const TicketDocument&) const = default;
};

// The template of the first main tile for the booking's resource, or for that resource's parent when
// it has one. Secondary tiles are not searched, and a first matching tile without a template means
// none, even when a later one names one.
std::optional<TicketDocument> ticketDocumentFor(const std::optional<DisplayPanel>& panel,
                                                const std::optional<BookingOrder>& booking);
