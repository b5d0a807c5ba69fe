#pragma once

#include "core/domain/error/error_model.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The raw result of one exchange: the status (or its substitute), the data after flattening and
// extraction, and the errors, which are set exactly when the exchange failed. The answer's text comes
// along for what the data no longer holds, the order of an object's members; it is not compared.
template <typename T> struct JsonApiResponse {
  int status = 0;
  std::optional<T> data;
  std::optional<QList<ErrorModel>> errors;
  QByteArray text{};

  bool operator==(const JsonApiResponse& other) const {
    return status == other.status && data == other.data && errors == other.errors;
  }
  bool isFailure() const { return errors.has_value(); }
  // Secrets in the data print as <redacted>.
  QString toString() const;
};

// The type names of the text form.
template <typename T> QString jsonApiTypeName();
template <> inline QString jsonApiTypeName<QJsonValue>() {
  return QStringLiteral("QJsonValue");
}
template <> inline QString jsonApiTypeName<QJsonObject>() {
  return QStringLiteral("QJsonObject");
}
template <> inline QString jsonApiTypeName<QJsonArray>() {
  return QStringLiteral("QJsonArray");
}

extern template struct JsonApiResponse<QJsonValue>;
extern template struct JsonApiResponse<QJsonObject>;
extern template struct JsonApiResponse<QJsonArray>;
