/*
 * Builds the Hungarian table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableHu() {
  static const L10nTable table(Locale(u"hu"), l10nTableEn(), {});
  return table;
}
