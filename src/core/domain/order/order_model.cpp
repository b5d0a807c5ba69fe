/*
 * Maps an order between JSON, members and diagnostic text. Two members differ from their keys:
 * token is "access_token" and expiration is "expires_at".
 */
#include "core/domain/order/order_model.h"

#include "core/domain/json/json_reader.h"
#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

OrderModel OrderModel::fromJson(const QJsonObject& json) {
  const JsonReader r(json);
  // The values fill the members by position, so they must follow the declaration order; id and
  // token are both strings and would swap without a compile error.
  return OrderModel{
      r.requiredString(QStringLiteral("id")),
      r.requiredString(QStringLiteral("access_token")),
      r.optionalDateTime(QStringLiteral("expires_at")),
      r.listOr<BookingOrder>(QStringLiteral("bookings")),
  };
}

QJsonObject OrderModel::toJson() const {
  return {
      {QStringLiteral("id"), id},
      {QStringLiteral("access_token"), token},
      {QStringLiteral("expires_at"), toJsonValue(expiration)},
      {QStringLiteral("bookings"), toJsonValue(bookings)},
  };
}

QString OrderModel::toString() const {
  return TextForm(QStringLiteral("OrderModel"))
      .field(u"id", id)
      .secret(u"token", token)
      .field(u"expiration", expiration)
      .field(u"bookings", bookings)
      .str();
}
