/*
 * Finds the template to print a booking with by matching its resource to a tile of the panel.
 */
#include "ui/pages/check_in/ticket_document.h"

std::optional<TicketDocument> ticketDocumentFor(const std::optional<DisplayPanel>& panel,
                                                const std::optional<BookingOrder>& booking) {
  if (!panel || !booking || booking->id.isEmpty() || !booking->resource) {
    return std::nullopt;
  }
  // A resource with a parent is looked up by the parent's id alone, never by its own.
  const QString tileResourceId = booking->resource->parentId.value_or(booking->resource->id);
  for (const DisplayItem& tile : panel->widgets) {
    if (tile.resourceId == tileResourceId) {
      if (!tile.documentTemplateId) {
        return std::nullopt;
      }
      return TicketDocument{booking->id, *tile.documentTemplateId};
    }
  }
  return std::nullopt;
}
