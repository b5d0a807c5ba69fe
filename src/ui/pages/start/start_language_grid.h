#pragma once

#include "l10n/locale.h"
#include "ui/kit/themed.h"

#include <QList>
#include <QWidget>

class AppContext;
class FixedHeightGridLayout;
class LanguageSelectionTile;
class QLabel;

// The panel's languages under the heading "Select your language", as large tiles in a grid of one
// row height: up to four, else the first three and the tile of the others. Two columns, four on a
// phone held sideways. Built anew when the session's language or the panel's languages change;
// hidden while the panel has fewer than two.
class StartLanguageGrid : public QWidget, public Themed {
  Q_OBJECT
public:
  // It shows and hides itself, so it is placed in its parent from the start.
  StartLanguageGrid(AppContext& app, QWidget* parent);

  void setLook(const Look& look) override;
  QLabel* heading() const { return heading_; }
  QList<LanguageSelectionTile*> tiles() const { return tiles_; }
  FixedHeightGridLayout* grid() const { return grid_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild(const QList<Locale>& languages);
  void arrange();

  AppContext& app_;
  Look look_;
  QList<Locale> languages_;
  QList<LanguageSelectionTile*> tiles_;
  QLabel* heading_;
  QWidget* tileArea_;
  FixedHeightGridLayout* grid_;
};
