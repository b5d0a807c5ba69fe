#pragma once

#include "l10n/locale.h"
#include "ui/kit/buttons/drop_down_row.h"

// A language as a choice of a list: its round flag and its name written in that very language (the
// row reads it from a localization scope of its own locale), with a check mark while it is current.
class LanguageRow : public DropDownRow {
  Q_OBJECT
public:
  LanguageRow(const Locale& locale, QWidget* parent = nullptr);

  const Locale& locale() const { return locale_; }
  void setLanguageStyle(const DropDownRowMetrics& metrics, int flagDiameter);
  void setCurrent(bool current, const QColor& checkColor);
  bool isCurrent() const { return trailing().has_value(); }

private:
  Locale locale_;
};

// Marks the row of `current`, and only it.
void markCurrentLanguage(const QList<LanguageRow*>& rows, const Locale& current, const QColor& checkColor);
