/*
 * Turns one JSON resource into the matching alternative of the variant, picked by its "type"
 * string, and gives each alternative a text form around its single record.
 */
#include "core/domain/model_response/model_response.h"

#include "core/domain/json/text_form.h"

QString BookingModelResponse::toString() const {
  return TextForm(QStringLiteral("BookingModelResponse")).field(u"booking", booking).str();
}

QString CustomerModelResponse::toString() const {
  return TextForm(QStringLiteral("CustomerModelResponse")).field(u"customer", customer).str();
}

std::optional<ModelResponse> modelResponseFromJson(const QJsonObject& resource) {
  const QJsonValue type = resource.value(QStringLiteral("type"));
  // QJsonValue equality needs the same kind and the same content, so a missing or non-string type
  // matches neither literal and ends in nullopt.
  if (type == QJsonValue(QStringLiteral("bookings"))) {
    return BookingModelResponse{BookingOrder::fromJson(resource)};
  }
  if (type == QJsonValue(QStringLiteral("customers"))) {
    return CustomerModelResponse{CustomerModel::fromJson(resource)};
  }
  return std::nullopt;
}
