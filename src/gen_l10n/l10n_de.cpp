/*
 * Builds both German tables on first use: de starts from English, de_DE from de.
 */
#include "gen_l10n/l10n_tables.h"

const L10nTable& l10nTableDe() {
  static const L10nTable table(Locale(u"de"), l10nTableEn(), {});
  return table;
}

const L10nTable& l10nTableDeDe() {
  static const L10nTable table(Locale(u"de", u"DE"), l10nTableDe(), {});
  return table;
}
