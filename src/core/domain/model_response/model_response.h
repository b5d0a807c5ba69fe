#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/customer/customer_model.h"

#include <QJsonObject>

#include <optional>
#include <variant>

// What an identifier lookup found. The cases are told apart by their type; answers have no value
// equality of their own.
struct BookingModelResponse {
  BookingOrder booking;

  QString toString() const;
};

struct CustomerModelResponse {
  CustomerModel customer;

  QString toString() const;
};

using ModelResponse = std::variant<BookingModelResponse, CustomerModelResponse>;

// Chooses by the resource's "type": "bookings" or "customers"; any other type is no answer at all.
std::optional<ModelResponse> modelResponseFromJson(const QJsonObject& resource);
