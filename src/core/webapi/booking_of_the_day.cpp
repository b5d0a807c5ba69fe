/*
 * Takes the first booking in list order that has not ended and is in the state asked for,
 * otherwise the first of the list; only an empty list gives none.
 */
#include "core/webapi/booking_of_the_day.h"

#include <algorithm>

std::optional<BookingOrder> bookingOfTheDay(const QList<BookingOrder>& bookings, const DateTime& now,
                                            bool isCheckIn) {
  if (bookings.isEmpty()) {
    return std::nullopt;
  }
  const auto fits = [&now, isCheckIn](const BookingOrder& booking) {
    // A booking ending exactly now has ended.
    if (!booking.endDate.isAfter(now)) {
      return false;
    }
    return isCheckIn ? !booking.checkInDate : booking.checkInDate && !booking.checkOutDate;
  };
  const auto found = std::find_if(bookings.begin(), bookings.end(), fits);
  return found != bookings.end() ? *found : bookings.first();
}
