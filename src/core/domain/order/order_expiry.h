#pragma once

#include "core/domain/order/order_model.h"
#include "core/domain/time/date_time.h"

#include <optional>

// Whether the visitor's time for the cart is up: at or after its expiration. A missing order and an
// order without an expiration count as expired, never as lasting for ever.
bool isOrderExpired(const std::optional<OrderModel>& order, const DateTime& now);
