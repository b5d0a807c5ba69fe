/*
 * Builds the Portuguese table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTablePt() {
  static const L10nTable table(Locale(u"pt"), l10nTableEn(), {});
  return table;
}
