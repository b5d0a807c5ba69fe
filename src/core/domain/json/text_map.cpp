/*
 * Keeps texts under unique names in a plain list, so that their order survives. Lookups scan the
 * list, and insert() replaces the text of a known name instead of adding a second entry, a
 * uniqueness that the other methods rely on.
 */
#include "core/domain/json/text_map.h"

#include <algorithm>

TextMap::TextMap(std::initializer_list<Entry> entries) {
  for (const auto& [name, text] : entries) {
    insert(name, text);
  }
}

std::optional<QString> TextMap::value(const QString& name) const {
  const auto entry = std::find_if(entries_.cbegin(), entries_.cend(),
                                  [&name](const Entry& candidate) { return candidate.first == name; });
  return entry != entries_.cend() ? std::optional(entry->second) : std::nullopt;
}

std::optional<QString> TextMap::valueOrFirst(const QString& name) const {
  if (auto own = value(name)) {
    return own;
  }
  return isEmpty() ? std::nullopt : std::optional(entries_.first().second);
}

void TextMap::insert(const QString& name, const QString& text) {
  const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                  [&name](const Entry& candidate) { return candidate.first == name; });
  if (entry != entries_.end()) {
    entry->second = text;
  } else {
    entries_.append({name, text});
  }
}

TextMap TextMap::inOrder(const QStringList& order) const {
  TextMap ordered;
  for (const QString& name : order) {
    // Names unknown to this map are skipped, and a repeated name counts at its first place: order
    // "b", "x", "b" on a map of "a", "b" gives "b", "a".
    if (const auto text = value(name); text && !ordered.value(name)) {
      ordered.entries_.append({name, *text});
    }
  }
  for (const Entry& entry : entries_) {
    if (!ordered.value(entry.first)) {
      ordered.entries_.append(entry);
    }
  }
  return ordered;
}

bool TextMap::operator==(const TextMap& other) const {
  // As names are unique, equal sizes make a check in one direction enough.
  return size() == other.size() &&
         std::all_of(entries_.cbegin(), entries_.cend(),
                     [&other](const Entry& entry) { return other.value(entry.first) == entry.second; });
}
