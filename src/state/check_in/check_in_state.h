#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/checkout_form/checkout_form.h"
#include "core/domain/checkout_form/checkout_rich_select_item.h"
#include "core/domain/display_panel/display_item.h"
#include "core/domain/error/error_model.h"
#include "core/domain/order/order_model.h"
#include "core/domain/resource/resource.h"
#include "core/domain/service/service.h"
#include "core/domain/time/date_time.h"
#include "state/check_in/check_in_next_action.h"
#include "state/check_in/checkout_customer_params.h"
#include "state/state_status.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// The shared record of one visitor flow, from identification to the booking's checkout. Every
// operation builds its next state from the fields it names; all others are cleared.
struct CheckInState {
  std::optional<BookingOrder> booking;
  StateStatus status = StateStatus::initial;
  // One entry per unit: a service chosen three times is listed three times.
  std::optional<QList<Service>> service;
  std::optional<DateTime> startTime;
  std::optional<QList<std::chrono::seconds>> durationOptions;
  std::optional<std::chrono::seconds> duration;
  std::optional<CheckInNextAction> action;
  std::optional<CheckoutForm> checkoutForm;
  std::optional<OrderModel> order;
  std::optional<QList<ErrorModel>> errors;
  std::optional<QString> email;
  // The checkout answers, nested by dotted keys.
  QJsonObject result;
  Resource resource;
  std::optional<CheckoutRichSelectItem> host;
  std::optional<CheckoutCustomerParams> customerParams;

  // The order is left out: a state that differs only in its order is not published.
  bool operator==(const CheckInState& other) const;

  static CheckInState initial(Resource resource);
  // The given fields with the status set (and, for a failure, the errors).
  static CheckInState loading(CheckInState fields);
  static CheckInState success(CheckInState fields);
  static CheckInState failure(CheckInState fields, QList<ErrorModel> errors);

  // A visitor without a booking failed to identify on a terminal that books on the spot (the flow of
  // the "allow" resource): the booking starts instead of the failure page.
  bool offersBookingOnTheSpot() const;

  // What the flow's resource offers on this panel's main tiles.
  QList<Service> getServices(const QList<DisplayItem>& tiles) const { return resource.getServices(tiles); }
};
