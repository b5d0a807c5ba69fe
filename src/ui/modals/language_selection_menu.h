#pragma once

#include "l10n/locale.h"
#include "ui/modals/drop_down_route.h"

class AppContext;
class LanguageRow;

// The menu of the start screen's other-languages tile: the languages beyond the tiles, as wide as
// the tile and overlapping its lower edge. A choice becomes the session's language and closes it.
class LanguageSelectionMenu : public DropDownRoute {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("LanguageSelectionMenu"); }
  // tile: the tile's place in the navigator.
  LanguageSelectionMenu(AppContext& app, const Look& look, const QList<Locale>& languages, const QRect& tile,
                        int itemHeight, std::chrono::milliseconds untouched = kUntouched);

  QList<LanguageRow*> languageRows() const;

protected:
  QRect boxGeometry(int wantedHeight) const override;
  void restyle() override;

private:
  void markCurrent();

  AppContext& app_;
  QRect tile_;
  int itemHeight_;
};
