#pragma once

#include "core/domain/json/record_hash.h"

#include <QHashFunctions>
#include <QList>
#include <QMap>

#include <optional>
#include <variant>

// Hashes of the values a result or record holds, consistent with their equality: an absent value differs
// from every present one, lists go by their elements in order and maps by their keys and values in key
// order. Stable within one run only.
namespace deep_hash_detail {
// Collections are hashed here, element by element: Qt's own hashes of them need a one-argument hash of
// every element, which records do not have.
template <typename V> constexpr bool kIsCollection = false;
template <typename V> constexpr bool kIsCollection<std::optional<V>> = true;
template <typename V> constexpr bool kIsCollection<QList<V>> = true;
template <typename K, typename V> constexpr bool kIsCollection<QMap<K, V>> = true;
} // namespace deep_hash_detail

inline size_t deepHash(std::monostate, size_t seed) {
  return seed;
}
template <typename V>
requires(!deep_hash_detail::kIsCollection<V>) && requires(const V& value, size_t seed) {
  qHash(value, seed);
}
size_t deepHash(const V& value, size_t seed) {
  return qHash(value, seed);
}
template <typename V> size_t deepHash(const std::optional<V>& value, size_t seed);
template <typename V> size_t deepHash(const QList<V>& list, size_t seed);
template <typename K, typename V> size_t deepHash(const QMap<K, V>& map, size_t seed);

template <typename V> size_t deepHash(const std::optional<V>& value, size_t seed) {
  return value ? deepHash(*value, qHash(true, seed)) : qHash(false, seed);
}
template <typename V> size_t deepHash(const QList<V>& list, size_t seed) {
  seed = qHash(list.size(), seed);
  for (const V& element : list) {
    seed = deepHash(element, seed);
  }
  return seed;
}
template <typename K, typename V> size_t deepHash(const QMap<K, V>& map, size_t seed) {
  seed = qHash(map.size(), seed);
  for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
    seed = deepHash(entry.value(), deepHash(entry.key(), seed));
  }
  return seed;
}
