/*
 * Builds a row for each given language and places the box against a tile's rectangle. The rows are
 * made once, in the constructor; a click hands the language to the session and closes the menu,
 * while a binding on the session's locale keeps the mark on the current row. restyle() sizes the
 * rows, renews the mark and sets the box's shape. The app must have a navigator, as the
 * constructor dereferences it.
 */
#include "ui/modals/language_selection_menu.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/localization/language_row.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

const ScreenClassChoice<int> kFlag{.fallback = 32, .mobile = 24, .terminal = 64};
const ScreenClassChoice<int> kFlagGap{.fallback = 24, .mobile = 8, .terminal = 36};
const ScreenClassChoice<int> kSidePadding{.fallback = 16, .terminal = 32};
const ScreenClassChoice<int> kCheckGap{.fallback = 12, .terminal = 24};
const ScreenClassChoice<int> kCheck{.fallback = 18, .terminal = 36};
const ScreenClassChoice<int> kRadius{.fallback = 24, .mobile = 12};
const ScreenClassChoice<int> kOverlap{.fallback = 24, .mobile = 12};

} // namespace

LanguageSelectionMenu::LanguageSelectionMenu(AppContext& app, const Look& look,
                                             const QList<Locale>& languages, const QRect& tile,
                                             int itemHeight, std::chrono::milliseconds untouched)
    : DropDownRoute(*app.navigator(), look, untouched), app_(app), tile_(tile), itemHeight_(itemHeight) {
  for (const Locale& language : languages) {
    auto* row = new LanguageRow(language, rows()->parentWidget());
    QObject::connect(row, &QAbstractButton::clicked, this, [this, language] {
      // Started without waiting for its outcome. dismiss() comes last, so nothing here touches the
      // menu once it is off the navigator.
      spawn(app_.session()->updateLanguage(language));
      dismiss();
    });
    rows()->addWidget(row);
  }
  bindState(
      this, *app.session(), [](const SessionState& state) { return state.locale; },
      [this](const Locale&) { markCurrent(); });
  restyle();
}

QList<LanguageRow*> LanguageSelectionMenu::languageRows() const {
  return box()->findChildren<LanguageRow*>();
}

QRect LanguageSelectionMenu::boxGeometry(int wantedHeight) const {
  // Below the tile's lower part where it fits, else moved up so that it stays on the screen.
  const int height = std::min(wantedHeight, this->height());
  // With the tile's bottom() at 699 and an overlap of 24 the box wants to start at 676. In a route
  // 800 high a box of 100 may start there, but one of 300 is moved up to 500.
  const int top = std::clamp(tile_.bottom() + 1 - kOverlap.choose(look().screen), 0, this->height() - height);
  return {tile_.left(), top, tile_.width(), height};
}

void LanguageSelectionMenu::restyle() {
  const AppTextTheme text;
  const std::optional<ScreenClass> screen = look().screen;
  DropDownRowMetrics metrics;
  // The row height comes from the caller; the other sizes follow the screen class.
  metrics.height = itemHeight_;
  metrics.sidePadding = kSidePadding.choose(screen);
  metrics.leadingGap = kFlagGap.choose(screen);
  metrics.trailingGap = kCheckGap.choose(screen);
  metrics.trailingSize = kCheck.choose(screen);
  metrics.style = forScreen(text.semibold24, text.semibold20, screen);
  metrics.textColor = look().panel.secondaryText.value_or(QColor(Qt::black));
  metrics.icons = look().icons;
  for (LanguageRow* row : languageRows()) {
    row->setLanguageStyle(metrics, kFlag.choose(screen));
  }
  // The mark's colour comes from the look, so a new look has to draw it again.
  markCurrent();
  setBoxShape(look().panel.inputBackground.value_or(AppColorTheme().white), kRadius.choose(screen));
}

void LanguageSelectionMenu::markCurrent() {
  markCurrentLanguage(languageRows(), app_.session()->state().locale,
                      look().panel.accent.value_or(AppColorTheme().accent));
}
