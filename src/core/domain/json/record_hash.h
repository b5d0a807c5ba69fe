#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

#include <concepts>
#include <typeinfo>

// The hash of a record, consistent with its equality: its type and its encoding, which holds every
// field under its own key (lists in order, maps as objects, whose key order is fixed). Stable within
// one run only. Without a default seed: Qt's own qHash(value, seed) template forwards to any one-argument
// qHash, and the two would be ambiguous.
template <typename R>
requires requires(const R& record) {
  { record.toJson() } -> std::same_as<QJsonObject>;
  { record.toString() } -> std::convertible_to<QString>;
  { record == record } -> std::convertible_to<bool>;
}
size_t qHash(const R& record, size_t seed) {
  return qHashMulti(seed, typeid(R).hash_code(), record.toJson());
}
