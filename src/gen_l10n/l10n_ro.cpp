/*
 * Builds the Romanian table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableRo() {
  static const L10nTable table(Locale(u"ro"), l10nTableEn(), {});
  return table;
}
