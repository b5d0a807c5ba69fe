/*
 * Fills a drop-down row with a language's flag, name and check mark; the trailing check mark is
 * itself the record of the row being current.
 */
#include "ui/kit/localization/language_row.h"

#include "ui/kit/localization/language_flag.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/theming/icon_glyphs.h"

namespace {} // namespace

LanguageRow::LanguageRow(const Locale& locale, QWidget* parent) : DropDownRow(parent), locale_(locale) {
  // Has to come before retranslateWith(), which reads the texts at once: without this scope the
  // name would come from the scope around the row.
  new LocalizationScope(locale, this);
  retranslateWith(this, [this](const L10n& l10n) { setText(l10n.languageName(locale_)); });
}

void LanguageRow::setLanguageStyle(const DropDownRowMetrics& metrics, int flagDiameter) {
  setMetrics(metrics);
  setLeading(languageFlag(locale_, flagDiameter, devicePixelRatioF()));
}

void LanguageRow::setCurrent(bool current, const QColor& checkColor) {
  setTrailing(current ? std::optional(IconGlyph::check) : std::nullopt, checkColor);
}

void markCurrentLanguage(const QList<LanguageRow*>& rows, const Locale& current, const QColor& checkColor) {
  for (LanguageRow* row : rows) {
    row->setCurrent(row->locale() == current, checkColor);
  }
}
