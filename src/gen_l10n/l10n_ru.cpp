/*
 * Builds the Russian table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableRu() {
  static const L10nTable table(Locale(u"ru"), l10nTableEn(), {});
  return table;
}
