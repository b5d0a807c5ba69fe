/*
 * Builds the Polish table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTablePl() {
  static const L10nTable table(Locale(u"pl"), l10nTableEn(), {});
  return table;
}
