/*
 * Draws one language choice by hand and answers its tap. Whether locale_ holds a value decides the
 * kind: a language tile updates the session's language, the other tile pushes a menu of the
 * languages kept in others_. The static functions split a panel's list between the two kinds by
 * the same constant. follow keeps others_ and the mark in step with the session, while sizeHint
 * and paintEvent work from the same sizes and font.
 */
#include "ui/chrome/language_selection_tile.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/state_binding.h"
#include "ui/kit/localization/language_flag.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/modals/language_selection_menu.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"
#include "ui/theming/icon_glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qsizetype kTiles = 4;
constexpr qsizetype kLanguageTilesBesideOthers = 3;

const ScreenClassChoice<int> kFlag{.fallback = 32, .mobile = 24, .terminal = 64};
const ScreenClassChoice<int> kGap{.fallback = 24, .mobile = 8, .terminal = 36};
const ScreenClassChoice<int> kRadius{.fallback = 20, .mobile = 16, .terminal = 40};
const ScreenClassChoice<int> kBorder{.fallback = 4, .mobile = 2, .terminal = 6};

TextStyle tileStyle(std::optional<ScreenClass> screen) {
  const AppTextTheme text;
  return forScreen(text.semibold24, text.semibold20, screen);
}

} // namespace

// Four languages give four language tiles; five give the first three and one empty entry, which
// stands for the other-languages tile. The result therefore has at most kTiles entries.
QList<std::optional<Locale>> LanguageSelectionTile::tilesFor(const QList<Locale>& languages) {
  QList<std::optional<Locale>> tiles;
  const qsizetype shown = languages.size() > kTiles ? kLanguageTilesBesideOthers : languages.size();
  for (qsizetype i = 0; i < shown; ++i) {
    tiles << languages.at(i);
  }
  if (languages.size() > kTiles) {
    tiles << std::nullopt;
  }
  return tiles;
}

QList<Locale> LanguageSelectionTile::otherLanguages(const QList<Locale>& languages) {
  // Five languages leave the last two; with three or fewer the start equals the list's size and
  // the result is empty.
  return languages.mid(std::min(kLanguageTilesBesideOthers, languages.size()));
}

LanguageSelectionTile::LanguageSelectionTile(AppContext& app, std::optional<Locale> locale, int itemHeight,
                                             const Look& look, QWidget* parent)
    : QAbstractButton(parent), app_(app), locale_(std::move(locale)), itemHeight_(itemHeight), look_(look) {
  setCursor(Qt::PointingHandCursor);
  if (locale_) {
    // The tile names its language in that language.
    new LocalizationScope(*locale_, this);
  }
  retranslateWith(this, [this](const L10n& l10n) {
    setText(locale_ ? l10n.languageName(*locale_) : l10n.other());
    updateGeometry();
  });
  // The session's language and the panel's list are selected together as a pair, because the mark
  // of the other-languages tile depends on both.
  bindState(
      this, *app.session(),
      [](const SessionState& state) {
        return std::pair(state.locale,
                         state.displayPanel ? state.displayPanel->availableLocales : QList<Locale>{});
      },
      [this](const std::pair<Locale, QList<Locale>>& now) { follow(now.first, now.second); });
  QObject::connect(this, &QAbstractButton::clicked, this, [this] {
    if (locale_) {
      spawn(app_.session()->updateLanguage(*locale_));
    } else {
      openMenu();
    }
  });
}

void LanguageSelectionTile::setLook(const Look& look) {
  if (look == look_) {
    return;
  }
  look_ = look;
  // The new screen class may bring another flag, gap and font size, which changes the size hint,
  // so the layout has to ask again.
  updateGeometry();
  update();
}

void LanguageSelectionTile::follow(const Locale& session, const QList<Locale>& panelLanguages) {
  others_ = otherLanguages(panelLanguages);
  // A language tile is marked when its own language is the session's; the other-languages tile is
  // marked when the session's language is among those it offers.
  current_ = locale_ ? *locale_ == session : others_.contains(session);
  update();
}

void LanguageSelectionTile::openMenu() {
  Navigator* navigator = app_.navigator();
  if (!navigator) {
    return;
  }
  // The tile's rectangle is handed over in the navigator's coordinates; mapTo requires the
  // navigator to be an ancestor of this tile.
  const QRect tile(mapTo(navigator, QPoint(0, 0)), size());
  navigator->push(new LanguageSelectionMenu(app_, look_, others_, tile, itemHeight_),
                  LanguageSelectionMenu::routeName(), RouteKind::overlay);
}

// Sums the same pieces paintEvent lays out, plus one gap on each side. With the fallback sizes, a
// language tile is 32 + 24 + text + 48 wide and at least 32 + 48 = 80 high.
QSize LanguageSelectionTile::sizeHint() const {
  const TextStyle style = tileStyle(look_.screen);
  const int gap = kGap.choose(look_.screen);
  const int lead = locale_ ? kFlag.choose(look_.screen) + gap : 0;
  const int trail = locale_ ? 0 : gap + style.pixelSize;
  const int content = lead + QFontMetrics(style.font()).horizontalAdvance(text()) + trail;
  const int height = std::max(kFlag.choose(look_.screen), style.lineSpacing());
  return {content + 2 * gap, height + 2 * gap};
}

void LanguageSelectionTile::paintEvent(QPaintEvent*) {
  const AppColorTheme theme;
  const PanelColors& panel = look_.panel;
  const std::optional<ScreenClass> screen = look_.screen;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double border = kBorder.choose(screen);
  const double radius = kRadius.choose(screen);
  // The pen is centred on the path, so the face is drawn in by half the border; a border of 4
  // needs 2 pixels on each side to stay inside the widget.
  const QRectF face = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  QPainterPath shape;
  shape.addRoundedRect(face, radius, radius);
  painter.fillPath(shape, applyOpacity(panel.inputBackground.value_or(theme.surface), panel.inputOpacity));
  if (current_) {
    painter.strokePath(shape, QPen(panel.accent.value_or(theme.accent), border));
  }

  const TextStyle style = tileStyle(screen);
  const QColor ink = panel.secondaryText.value_or(QColor(Qt::black));
  const int gap = kGap.choose(screen);
  const int flag = kFlag.choose(screen);
  const int lead = locale_ ? flag + gap : 0;
  const int trail = locale_ ? 0 : gap + style.pixelSize;
  const QFontMetrics metrics(style.font());
  // Only the text gives way when the tile is narrower than its hint. A language tile 300 wide with
  // the fallback sizes leaves 300 - 48 - 56 = 196 for it.
  const int available = std::max(0, width() - 2 * gap - lead - trail);
  const QString shown = metrics.elidedText(text(), Qt::ElideRight, available);
  const int textWidth = metrics.horizontalAdvance(shown);
  // Centres flag, text and chevron as one group. In the 300 wide tile with a text of 100, the
  // group is 156 wide, so the flag starts at 72 and the text at 128.
  double x = (width() - (lead + textWidth + trail)) / 2.0;
  const double middle = height() / 2.0;
  if (locale_) {
    painter.drawPixmap(QPointF(x, middle - flag / 2.0), languageFlag(*locale_, flag, devicePixelRatioF()));
    x += lead;
  }
  painter.setFont(style.font());
  painter.setPen(ink);
  painter.drawText(QRectF(x, 0, textWidth + 1, height()),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
  // Without an icon font the chevron is left out, but its room in trail stays reserved.
  if (!locale_ && look_.icons) {
    const QRectF icon(x + textWidth + gap, middle - style.pixelSize / 2.0, style.pixelSize, style.pixelSize);
    look_.icons->paint(painter, icon, IconGlyph::chevronDown, style.pixelSize, ink);
  }
}
