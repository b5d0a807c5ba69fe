/*
 * Builds the Turkish table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableTr() {
  static const L10nTable table(Locale(u"tr"), l10nTableEn(), {});
  return table;
}
