/*
 * Builds the Norwegian table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableNo() {
  static const L10nTable table(Locale(u"no"), l10nTableEn(), {});
  return table;
}
