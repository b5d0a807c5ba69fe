#pragma once

#include "core/domain/grouping/grouped_items.h"

#include <QList>

#include <algorithm>

// The tabs of a selection list: first all items under no group, then one tab per group in the order
// in which the groups first appear, each with its items in input order. Groups with equal ids are one
// group; the first one seen names it.
template <GroupableItem T> QList<GroupedItems<T>> group(const QList<T>& items) {
  QList<GroupedItems<T>> tabs{{std::nullopt, items}};
  for (const T& item : items) {
    const auto& entity = item.groupEntity();
    if (!entity) {
      continue;
    }
    const auto tab = std::find_if(tabs.begin() + 1, tabs.end(),
                                  [&entity](const GroupedItems<T>& t) { return t.group->id == entity->id; });
    if (tab == tabs.end()) {
      tabs.append({*entity, {item}});
    } else {
      tab->items.append(item);
    }
  }
  return tabs;
}
