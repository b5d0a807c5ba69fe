/*
 * Finds icon code points by name in a hash that is filled from the icon table on the first call
 * and kept for all later ones.
 */
#include "ui/utilities/fa_icons.h"

#include "ui/utilities/fa_icon_table.h"

#include <QHash>

namespace {
QHash<QString, char32_t> buildIndex() {
  QHash<QString, char32_t> index;
  for (const auto& entry : faIconTable()) {
    // If a name occurs twice, the later entry replaces the earlier one.
    index.insert(QString::fromLatin1(entry.name), entry.codePoint);
  }
  return index;
}
} // namespace

std::optional<char32_t> faIconNamed(const std::optional<QString>& name) {
  static const QHash<QString, char32_t> index = buildIndex();
  if (!name) {
    return std::nullopt;
  }
  const auto found = index.constFind(*name);
  return found == index.cend() ? std::nullopt : std::optional<char32_t>(*found);
}
