#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/checkout_form/checkout_form.h"
#include "state/check_in/checkout_step.h"

#include <QJsonObject>

#include <memory>

class AppContext;
class CheckInController;

// Pushes the chain's next page for the form and the answers so far, on the flow's holder.
void goToCheckout(AppContext& app, std::shared_ptr<CheckInController> flow, const CheckoutForm& form,
                  const QJsonObject& answers, const CheckoutPass& pass = {});

// Ends a flow on the success page: nothing of the flow stays between it and the first route.
void goToSuccessPage(AppContext& app, const BookingOrder& booking, std::shared_ptr<CheckInController> flow);
