#pragma once

#include "l10n/locale.h"
#include "ui/modals/drop_down_route.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QPointer>

class AppContext;
class LanguageRow;
class LocalizationScope;

// The list of languages that drops down below the top bar's language button. With a page language
// (the pairing page's) it lists every supported language and changes only that; otherwise the panel's
// languages, and a choice becomes the session's language. A choice leaves it open. Ends when the
// overlay closes.
class LanguageSelectionOverlay : public DropDownRoute {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("LanguageSelectionOverlay"); }
  static QCoro::Task<> show(AppContext& app, const Look& look, LocalizationScope* pageLocale, int top,
                            int right, std::chrono::milliseconds untouched = kUntouched);

  LanguageSelectionOverlay(AppContext& app, const Look& look, LocalizationScope* pageLocale, int top,
                           int right, std::chrono::milliseconds untouched);

  QList<LanguageRow*> languageRows() const;

protected:
  QRect boxGeometry(int wantedHeight) const override;
  void restyle() override;

private:
  void setLanguages(const QList<Locale>& languages);
  void markCurrent();
  Locale current() const;
  void choose(const Locale& locale);

  AppContext& app_;
  QPointer<LocalizationScope> pageLocale_;
  int top_;
  int right_;
};
