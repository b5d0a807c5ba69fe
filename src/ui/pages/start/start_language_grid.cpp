/*
 * Shows the panel's languages as tiles that are thrown away and made anew, not updated in place. A
 * change of the session's language, of the panel's languages or of the look leads to rebuild,
 * which also decides whether the widget is visible. The column count and spacing are left to
 * arrange, which runs after each rebuild and on each resize. The last list is kept in languages_,
 * so a new look can rebuild without asking the session.
 */
#include "ui/pages/start/start_language_grid.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/language_selection_tile.h"
#include "ui/kit/layout/fixed_height_grid_layout.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr ScreenClassChoice<int> kSpacing{.fallback = 20, .mobile = 16, .terminal = 40};
constexpr ScreenClassChoice<int> kTileHeight{.fallback = 88, .mobile = 72, .terminal = 176};
constexpr ScreenClassChoice<int> kTopGap{.fallback = 80, .mobile = 56, .terminal = 160};
constexpr ScreenClassChoice<int> kHeadingGap{.fallback = 32, .mobile = 24, .terminal = 64};

QList<Locale> panelLanguages(const SessionState& state) {
  return state.displayPanel ? state.displayPanel->availableLocales : QList<Locale>{};
}

} // namespace

// The grid takes tileArea_ as its parent, so tileArea_ has to stay declared before grid_ in the
// class.
StartLanguageGrid::StartLanguageGrid(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), heading_(new QLabel(this)), tileArea_(new QWidget(this)),
      grid_(new FixedHeightGridLayout({}, tileArea_)) {
  heading_->setTextFormat(Qt::PlainText);
  heading_->setAlignment(Qt::AlignCenter);
  heading_->setWordWrap(true);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(0);
  column->addWidget(heading_);
  column->addWidget(tileArea_);
  retranslateWith(this, [this](const L10n& l10n) { heading_->setText(l10n.selectYourLanguage()); });
  // The locale is part of the watched pair only to trigger a rebuild when the language changes;
  // the handler uses just the list.
  bindState(
      this, *app.session(), [](const SessionState& state) { return std::make_pair(state.locale, panelLanguages(state)); },
      [this](const std::pair<Locale, QList<Locale>>& now) { rebuild(now.second); });
}

void StartLanguageGrid::setLook(const Look& look) {
  if (look == look_) {
    return;
  }
  look_ = look;
  const AppTextTheme text;
  heading_->setFont(forScreen(text.semibold28, text.semibold20, look.screen).font());
  QPalette palette = heading_->palette();
  palette.setColor(QPalette::WindowText, look.panel.secondaryText.value_or(AppColorTheme().textPrimary));
  heading_->setPalette(palette);
  layout()->setContentsMargins(0, kTopGap.choose(look.screen), 0, 0);
  tileArea_->setContentsMargins(0, kHeadingGap.choose(look.screen), 0, 0);
  // Tiles get their height and look when they are made, so a new look needs new tiles.
  rebuild(languages_);
}

void StartLanguageGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void StartLanguageGrid::rebuild(const QList<Locale>& languages) {
  languages_ = languages;
  // A tile may be the one whose tap changed the language: it goes once its handlers are done.
  for (LanguageSelectionTile* old : std::as_const(tiles_)) {
    // Deletion waits for the event loop; hiding keeps the old tiles from showing beside the new
    // ones until then.
    old->hide();
    old->deleteLater();
  }
  tiles_.clear();
  const int height = kTileHeight.choose(look_.screen);
  for (const std::optional<Locale>& locale : LanguageSelectionTile::tilesFor(languages)) {
    auto* tile = new LanguageSelectionTile(app_, locale, height, look_, tileArea_);
    grid_->addWidget(tile);
    // A tile made while the grid is on screen shows only when told.
    tile->show();
    tiles_.append(tile);
  }
  // Counts the languages, not the tiles. With one language or none there is nothing to choose, and
  // the heading goes too.
  setVisible(languages.size() > 1);
  arrange();
}

// Four tiles on a terminal make two rows of 176 with 40 between them, 392 in height; on a phone
// held sideways they fit in one row of 72. The orientation is the window's, since this widget's
// own shape says nothing about how the device is held.
void StartLanguageGrid::arrange() {
  const QWidget* screen = window();
  const bool sideways = screen->width() > screen->height();
  const int spacing = kSpacing.choose(look_.screen);
  grid_->setGrid({.columns = look_.isPhone() && sideways ? 4 : 2,
                  .columnSpacing = spacing,
                  .rowSpacing = spacing,
                  .itemHeight = kTileHeight.choose(look_.screen)});
}
