#pragma once

#include "l10n/l10n_table.h"

// One table per locale, each defined in the file of its language.
const L10nTable& l10nTableCs();
const L10nTable& l10nTableDe();
const L10nTable& l10nTableDeDe();
const L10nTable& l10nTableEn();
const L10nTable& l10nTableEnUs();
const L10nTable& l10nTableEs();
const L10nTable& l10nTableFr();
const L10nTable& l10nTableHu();
const L10nTable& l10nTableIt();
const L10nTable& l10nTableNl();
const L10nTable& l10nTableNo();
const L10nTable& l10nTablePl();
const L10nTable& l10nTablePt();
const L10nTable& l10nTableRo();
const L10nTable& l10nTableRu();
const L10nTable& l10nTableTr();
const L10nTable& l10nTableUk();
