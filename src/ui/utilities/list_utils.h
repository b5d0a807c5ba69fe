#pragma once

#include <QList>

// The items without the first one that passes `test`; the test is not called after it passed once.
template <typename T, typename Test> QList<T> removeFirstWhere(const QList<T>& items, Test test) {
  QList<T> kept;
  kept.reserve(items.size());
  bool removed = false;
  for (const T& item : items) {
    if (!removed && test(item)) {
      removed = true;
    } else {
      kept.append(item);
    }
  }
  return kept;
}
