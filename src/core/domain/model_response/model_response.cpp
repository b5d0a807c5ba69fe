#include "core/domain/model_response/model_response.h"

std::optional<ModelResponse> modelResponseFromJson(const QJsonObject& resource) {
  const QJsonValue type = resource.value(QStringLiteral("type"));
  if (type == QJsonValue(QStringLiteral("bookings"))) {
    return BookingModelResponse{BookingOrder::fromJson(resource)};
  }
  if (type == QJsonValue(QStringLiteral("customers"))) {
    return CustomerModelResponse{CustomerModel::fromJson(resource)};
  }
  return std::nullopt;
}
