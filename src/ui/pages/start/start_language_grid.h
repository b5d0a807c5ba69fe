#pragma once

#include "l10n/locale.h"
#include "ui/kit/themed.h"

#include <QList>
#include <QWidget>

class AppContext;
class FixedHeightGridLayout;
class LanguageSelectionTile;

// The panel's languages as large tiles in a grid of one row height: up to four, else the first three
// and the tile of the others. Two columns, four on a phone held sideways. Built anew when the
// session's language or the panel's languages change.
class StartLanguageGrid : public QWidget, public Themed {
  Q_OBJECT
public:
  StartLanguageGrid(AppContext& app, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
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
  FixedHeightGridLayout* grid_;
};
