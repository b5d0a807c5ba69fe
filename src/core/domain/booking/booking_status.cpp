/*
 * Supplies the table that ties each booking state to its text spellings.
 */
#include "core/domain/booking/booking_status.h"

// The header declares this specialization, so callers of enumTable<BookingStatus>() link to this
// definition instead of instantiating the general template.
template <> const EnumTable<BookingStatus>& enumTable<BookingStatus>() {
  using E = BookingStatus;
  // Both spellings are equal in every row, since each state is a single lowercase word.
  static const EnumTable<BookingStatus> table(QStringLiteral("BookingStatus"),
                                              {
                                                  {E::reserved, "reserved", "reserved"},
                                                  {E::requested, "requested", "requested"},
                                                  {E::accepted, "accepted", "accepted"},
                                                  {E::rejected, "rejected", "rejected"},
                                                  {E::canceled, "canceled", "canceled"},
                                                  {E::expired, "expired", "expired"},
                                                  {E::none, "none", "none"},
                                              });
  return table;
}
