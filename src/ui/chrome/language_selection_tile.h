#pragma once

#include "l10n/locale.h"
#include "ui/kit/themed.h"

#include <QAbstractButton>

#include <optional>

class AppContext;

// One cell of the start screen's language grid: a language, shown by its round flag and its name in
// that language, which a tap makes the session's language; or, without a language, the tile of the
// panel's other languages, whose tap opens a menu of them. Marked while it holds the session's
// language.
class LanguageSelectionTile : public QAbstractButton, public Themed {
  Q_OBJECT
public:
  // The tiles of a grid for the panel's languages: all of them up to four, else the first three and
  // the other-languages tile (none).
  static QList<std::optional<Locale>> tilesFor(const QList<Locale>& languages);
  // The languages the other-languages tile offers: those after the first three.
  static QList<Locale> otherLanguages(const QList<Locale>& languages);

  // itemHeight: the height of one row of the other-languages menu.
  LanguageSelectionTile(AppContext& app, std::optional<Locale> locale, int itemHeight, const Look& look = {},
                        QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  const std::optional<Locale>& locale() const { return locale_; }
  bool isCurrent() const { return current_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void follow(const Locale& session, const QList<Locale>& panelLanguages);
  void openMenu();

  AppContext& app_;
  std::optional<Locale> locale_;
  int itemHeight_;
  Look look_;
  QList<Locale> others_;
  bool current_ = false;
};
