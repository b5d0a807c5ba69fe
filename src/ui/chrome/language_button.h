#pragma once

#include "l10n/locale.h"
#include "ui/kit/buttons/extended_button.h"

#include <QPointer>

class AppContext;
class LocalizationScope;

// The top bar's language choice: the language code in capitals and, except on phones, the
// language's flag and a down chevron. It follows the session's language, or the page's own when the
// page has one, and drops the language list down below the bar.
class LanguageButton : public ExtendedButton {
  Q_OBJECT
public:
  LanguageButton(AppContext& app, LocalizationScope* pageLocale, const Look& look = {},
                 QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  const Locale& locale() const { return locale_; }
  // The flag shown, by its code; empty on phones, which show none.
  QString flagCode() const;

private:
  void setLocale(const Locale& locale);
  void rebuild();

  AppContext& app_;
  QPointer<LocalizationScope> pageLocale_;
  Locale locale_;
};
