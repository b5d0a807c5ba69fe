#pragma once

#include "core/domain/error/error_model.h"
#include "core/domain/json/deep_hash.h"
#include "core/domain/json/text_form.h"
#include "core/domain/json/type_name.h"

#include <QList>

#include <optional>
#include <typeinfo>
#include <variant>

// The outcome of one operation: a value, errors, or (for an answer the operation cannot use) neither.
// Never both. Callers test `error` first. Operations without a value use Result<std::monostate>.
template <typename T> struct Result {
  std::optional<T> data;
  std::optional<QList<ErrorModel>> error;

  static Result success(T value) { return Result{std::move(value), std::nullopt}; }
  static Result failure(QList<ErrorModel> errors) { return Result{std::nullopt, std::move(errors)}; }
  static Result failure(ErrorModel error) { return failure(QList<ErrorModel>{std::move(error)}); }
  static Result none() { return Result{}; }

  bool isFailure() const { return error.has_value(); }
  QList<ErrorModel> errors() const { return error.value_or(QList<ErrorModel>{}); }

  bool operator==(const Result&) const = default;

  // "Result<DisplayPanel, QList<ErrorModel>>.__(data: DisplayPanel(...), error: null)", for diagnostics.
  QString toString() const {
    return QStringLiteral("Result<%1, %2>.__(data: %3, error: %4)")
        .arg(typeNameOf<T>(), typeNameOf<QList<ErrorModel>>(), textOf(data), textOf(error));
  }
};

// Equal results hash alike: the type and both sides, deeply. Without a default seed, as records (see
// record_hash.h).
template <typename T>
requires requires(const std::optional<T>& data, size_t seed) {
  deepHash(data, seed);
}
size_t qHash(const Result<T>& result, size_t seed) {
  return deepHash(result.error, deepHash(result.data, qHash(typeid(Result<T>).hash_code(), seed)));
}
