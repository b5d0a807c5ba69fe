/*
 * Builds the Dutch table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableNl() {
  static const L10nTable table(Locale(u"nl"), l10nTableEn(), {});
  return table;
}
