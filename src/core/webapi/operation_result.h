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
// A success without a body where the operation is owed data.
void reportMissingAnswer(const QString& operation);

// What a success without data means to an operation: for most it is a server fault (one
// generalError); a few may succeed holding nothing (a removed cart, no booking that day).
enum class WithoutData { isFailure, isNone };

// The result of one operation: the response's errors, or `decode(data)` guarded as above. A decoder
// that finds nothing to return gives a result with neither side.
template <typename R, typename T, typename Decode>
Result<R> operationResult(const QString& operation, const JsonApiResponse<T>& response, Decode&& decode,
                          WithoutData withoutData = WithoutData::isFailure) {
  if (response.errors) {
    return Result<R>::failure(*response.errors);
  }
  if (!response.data) {
    if (withoutData == WithoutData::isNone) {
      return Result<R>::none();
    }
    reportMissingAnswer(operation);
    return Result<R>::failure(ErrorModel::local(ErrorType::generalError));
  }
  try {
    std::optional<R> value = std::forward<Decode>(decode)(*response.data);
    return value ? Result<R>::success(std::move(*value)) : Result<R>::none();
  } catch (...) {
    reportUndecodableAnswer(operation, std::current_exception());
    return Result<R>::failure(ErrorModel::local(ErrorType::generalError));
  }
}

// The same for the usual decoder, R::fromJson of the data.
template <typename R, typename T>
Result<R> operationResult(const QString& operation, const JsonApiResponse<T>& response,
                          WithoutData withoutData = WithoutData::isFailure) {
  return operationResult<R>(
      operation, response, [](const T& data) { return R::fromJson(data); }, withoutData);
}

// Every element of a list answer decoded as one R.
template <typename R> QList<R> decodeRecords(const QJsonArray& list) {
  return JsonReader(QJsonObject{{QStringLiteral("data"), list}}).requiredList<R>(QStringLiteral("data"));
}
