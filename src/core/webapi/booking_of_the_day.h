#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/time/date_time.h"

#include <QList>

#include <optional>

// Of today's bookings of one e-mail address, the one a check-in (not yet checked in) or a check-out
// (checked in, not yet out) is meant for, among those that have not ended; failing that the first.
std::optional<BookingOrder> bookingOfTheDay(const QList<BookingOrder>& bookings, const DateTime& now,
                                            bool isCheckIn);
