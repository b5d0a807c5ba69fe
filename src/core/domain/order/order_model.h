#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/json/record_hash.h"
#include "core/domain/time/date_time.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The on-site order (a cart). Its id and access token go with every checkout call.
struct OrderModel {
  QString id;
  // A secret: the text form never shows it.
  QString token;
  std::optional<DateTime> expiration;
  QList<BookingOrder> bookings;

  bool operator==(const OrderModel&) const = default;

  static OrderModel fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
