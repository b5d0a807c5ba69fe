/*
 * Tests presence before comparing, so neither optional is dereferenced while empty.
 */
#include "core/domain/order/order_expiry.h"

bool isOrderExpired(const std::optional<OrderModel>& order, const DateTime& now) {
  return !order || !order->expiration || !order->expiration->isAfter(now);
}
