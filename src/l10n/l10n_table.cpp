/*
 * Fills a locale's arrays of texts and parsed patterns once, at construction. Patterns are split
 * into pieces then, so join only has to string pieces and arguments together.
 */
#include "l10n/l10n_table.h"

#include <algorithm>
#include <utility>

namespace {

// The cloud regions' public domains: the host names that also choose these regions on the command line.
constexpr QStringView kEuCloudDomain = u"torvi.eu";
constexpr QStringView kEuCloudPlusDomain = u"plus.torvi.eu";

} // namespace

L10nTable::L10nTable(const Locale& locale, std::initializer_list<L10nEntry> entries) : locale_(locale) {
  // Technical names and domains read the same in every language.
  apply({{L10nTextKey::bluetooth, u"Bluetooth"},
         {L10nTextKey::usb, u"USB"},
         {L10nTextKey::wifi, u"Wi-Fi"},
         {L10nTextKey::euCloud, kEuCloudDomain},
         {L10nTextKey::euCloudPlus, kEuCloudPlusDomain}});
  // Applied after the shared names, so a locale can still override one of them.
  apply(entries);
}

// Starts with everything the base holds, patterns included; later changes do not touch the base.
L10nTable::L10nTable(const Locale& locale, const L10nTable& base,
                     std::initializer_list<L10nEntry> replacements)
    : locale_(locale), texts_(base.texts_), patterns_(base.patterns_) {
  apply(replacements);
}

// Each entry overwrites its slot, so the last one for a key wins.
void L10nTable::apply(std::initializer_list<L10nEntry> entries) {
  for (const L10nEntry& entry : entries) {
    if (const auto* key = std::get_if<L10nTextKey>(&entry.key))
      texts_[static_cast<std::size_t>(*key)] = entry.text.toString();
    else {
      const auto operation = std::get<L10nOperationKey>(entry.key);
      patterns_[static_cast<std::size_t>(operation)] = parsePattern(operation, entry.text);
    }
  }
}

// For hoursMinutesSelectDuration, "{hours} h {minutes} min" becomes argument 0, " h ", argument 1,
// " min".
QList<L10nTable::Piece> L10nTable::parsePattern(L10nOperationKey key, QStringView pattern) {
  const QList<QStringView> names = l10nArgumentNames(key);
  QList<Piece> pieces;
  QString literal;
  qsizetype at = 0;
  while (at < pattern.size()) {
    const auto isPlaceholder = [&](QStringView name) {
      return pattern.mid(at).startsWith(u'{' + name.toString() + u'}');
    };
    const auto found = std::find_if(names.begin(), names.end(), isPlaceholder);
    if (found == names.end()) {
      // A brace that opens no known argument name is kept as ordinary text.
      literal += pattern[at++];
      continue;
    }
    // Pending text must go in before the argument to keep the order; exchange also empties it for
    // the next piece.
    if (!literal.isEmpty())
      pieces.append({std::exchange(literal, {}), -1});
    pieces.append({{}, static_cast<int>(found - names.begin())});
    // Skips the name and its two braces: 7 characters for {hours}.
    at += found->size() + 2;
  }
  if (!literal.isEmpty())
    pieces.append({literal, -1});
  return pieces;
}

QString L10nTable::join(L10nOperationKey key, const QList<QString>& arguments) const {
  QString result;
  // value() gives an empty string for a missing argument instead of reading out of range.
  for (const Piece& piece : patterns_[static_cast<std::size_t>(key)])
    result += piece.argument < 0 ? piece.literal : arguments.value(piece.argument);
  return result;
}
