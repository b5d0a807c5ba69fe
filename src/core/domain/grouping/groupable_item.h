#pragma once

#include "core/domain/grouping/base_group.h"

#include <QString>

#include <concepts>
#include <optional>

// An item of a grouped selection list: its label (which the list's search matches) and its group.
template <typename T>
concept GroupableItem = BaseGroup<typename T::Group> && requires(const T& item) {
  { item.itemName() } -> std::convertible_to<std::optional<QString>>;
  { item.groupEntity() } -> std::convertible_to<std::optional<typename T::Group>>;
};
