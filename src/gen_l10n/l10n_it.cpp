/*
 * Builds the Italian table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableIt() {
  static const L10nTable table(Locale(u"it"), l10nTableEn(), {});
  return table;
}
