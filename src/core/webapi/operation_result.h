#pragma once

#include "core/domain/error/error_model.h"
#include "core/domain/json/json_reader.h"
#include "core/domain/result/result.h"
#include "core/webapi/json_api_response.h"

#include <QJsonArray>
#include <QJsonObject>

#include <exception>
#include <optional>
#include <utility>

// A successful answer the terminal cannot decode is the server's fault, not the visitor's: it is
// reported to the crash reporter and becomes one generalError instead of an exception in a holder.
void reportUndecodableAnswer(const QString& operation, std::exception_ptr error);

// The result of one operation: the response's errors, or `decode(data)` guarded as above. A success
// without data is a result with neither side.
template <typename R, typename T, typename Decode>
Result<R> operationResult(const QString& operation, const JsonApiResponse<T>& response, Decode&& decode) {
  if (response.errors) {
    return Result<R>::failure(*response.errors);
  }
  if (!response.data) {
    return Result<R>::none();
  }
  try {
    std::optional<R> value = std::forward<Decode>(decode)(*response.data);
    return value ? Result<R>::success(std::move(*value)) : Result<R>::none();
  } catch (...) {
    reportUndecodableAnswer(operation, std::current_exception());
    return Result<R>::failure(ErrorModel::local(ErrorType::generalError));
  }
}

// Every element of a list answer decoded as one R.
template <typename R> QList<R> decodeRecords(const QJsonArray& list) {
  return JsonReader(QJsonObject{{QStringLiteral("data"), list}}).requiredList<R>(QStringLiteral("data"));
}
