/*
 * Builds the Ukrainian table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableUk() {
  static const L10nTable table(Locale(u"uk"), l10nTableEn(), {});
  return table;
}
