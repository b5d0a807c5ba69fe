#pragma once

#include "core/domain/customer/customer_model.h"

#include <QString>

#include <optional>

// The visitor's names, known from a contact card or a customer, to prefill the checkout form.
struct CheckoutCustomerParams {
  std::optional<QString> givenName;
  std::optional<QString> familyName;

  bool operator==(const CheckoutCustomerParams&) const = default;

  static CheckoutCustomerParams fromCustomer(const CustomerModel& customer) {
    return {customer.givenName, customer.familyName};
  }
};
