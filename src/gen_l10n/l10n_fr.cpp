/*
 * Builds the French table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableFr() {
  static const L10nTable table(Locale(u"fr"), l10nTableEn(), {});
  return table;
}
