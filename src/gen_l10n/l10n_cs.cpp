/*
 * Builds the Czech table on first call, based on English.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableCs() {
  static const L10nTable table(Locale(u"cs"), l10nTableEn(), {});
  return table;
}
