#pragma once

#include <QString>

#include <concepts>

// The group of a grouped selection list: `id` is its identity, `name` the tab label.
template <typename G>
concept BaseGroup = requires(const G& group) {
  { group.id } -> std::convertible_to<QString>;
  { group.name } -> std::convertible_to<QString>;
};
