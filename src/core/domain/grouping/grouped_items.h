#pragma once

#include "core/domain/grouping/groupable_item.h"

#include <QList>

#include <optional>

// One tab of a grouped selection list. Without a group it is the tab of all items.
template <GroupableItem T> struct GroupedItems {
  std::optional<typename T::Group> group;
  QList<T> items;

  bool operator==(const GroupedItems&) const = default;
};
