/*
 * Builds the Spanish table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableEs() {
  static const L10nTable table(Locale(u"es"), l10nTableEn(), {});
  return table;
}
