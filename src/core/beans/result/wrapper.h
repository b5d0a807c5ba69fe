#pragma once

#include "core/beans/error/error_model.h"

#include <QList>

#include <optional>
#include <variant>

// The outcome of one operation: a value, errors, or (for an answer the operation cannot use) neither.
// Never both. Callers test `error` first. Operations without a value use Wrapper<std::monostate>.
template <typename T> struct Wrapper {
  std::optional<T> data;
  std::optional<QList<ErrorModel>> error;

  static Wrapper success(T value) { return Wrapper{std::move(value), std::nullopt}; }
  static Wrapper failure(QList<ErrorModel> errors) { return Wrapper{std::nullopt, std::move(errors)}; }
  static Wrapper failure(ErrorModel error) { return failure(QList<ErrorModel>{std::move(error)}); }
  static Wrapper none() { return Wrapper{}; }

  bool isFailure() const { return error.has_value(); }
  QList<ErrorModel> errors() const { return error.value_or(QList<ErrorModel>{}); }

  bool operator==(const Wrapper&) const = default;
};
