/*
 * Lists languages in a box at the top right and applies the tapped one while the list stays open.
 * With a page scope the rows are the supported locales and the choice goes to that scope; without
 * one they follow the display panel in the session's state and the choice goes to the session.
 * current() and choose() make the same test, so the mark is read from the place the choice is
 * written to. A change of the panel's colours comes in through setLook().
 */
#include "ui/modals/language_selection_overlay.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/state_binding.h"
#include "ui/kit/localization/language_row.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/color_from_string.h"

#include <QVBoxLayout>

namespace {

const ScreenClassChoice<int> kMaxWidth{.fallback = 288, .mobile = 180, .terminal = 576};
const ScreenClassChoice<int> kFlag{.fallback = 24, .terminal = 48};
constexpr int kSideMargin = 24;
constexpr int kBottomMargin = 24;

} // namespace

QCoro::Task<> LanguageSelectionOverlay::show(AppContext& app, const Look& look, LocalizationScope* pageLocale,
                                             int top, int right, std::chrono::milliseconds untouched) {
  Navigator* navigator = app.navigator();
  // Checked before the overlay is made, because its constructor dereferences the navigator.
  // Without one the task ends with nothing shown.
  if (!navigator) {
    co_return;
  }
  auto* overlay = new LanguageSelectionOverlay(app, look, pageLocale, top, right, untouched);
  // The result is dropped; the await just holds the caller until the route has closed.
  co_await navigator->pushForResult<bool>(overlay, routeName(), RouteKind::overlay);
}

LanguageSelectionOverlay::LanguageSelectionOverlay(AppContext& app, const Look& look,
                                                   LocalizationScope* pageLocale, int top, int right,
                                                   std::chrono::milliseconds untouched)
    : DropDownRoute(*app.navigator(), look, untouched), app_(app), pageLocale_(pageLocale), top_(top),
      right_(right) {
  SessionController& session = *app.session();
  if (pageLocale_) {
    setLanguages(L10n::supportedLocales());
    QObject::connect(pageLocale_, &LocalizationScope::localeChanged, this, [this] { markCurrent(); });
  } else {
    bindState(
        this, session,
        [](const SessionState& state) {
          // No panel counts as no languages, so the list empties when the panel goes.
          return state.displayPanel ? state.displayPanel->availableLocales : QList<Locale>{};
        },
        [this](const QList<Locale>& languages) { setLanguages(languages); });
    bindState(
        this, session, [](const SessionState& state) { return state.locale; },
        [this](const Locale&) { markCurrent(); });
  }
  bindState(
      this, session, [](const SessionState& state) { return PanelColors::of(state.displayPanel); },
      [this](const PanelColors& panel) {
        // Changes the panel's colours in a copy and keeps the rest of the look; setLook() then
        // does nothing if they are equal.
        Look next = this->look();
        next.panel = panel;
        setLook(next);
      });
  restyle();
}

QList<LanguageRow*> LanguageSelectionOverlay::languageRows() const {
  return box()->findChildren<LanguageRow*>();
}

QRect LanguageSelectionOverlay::boxGeometry(int wantedHeight) const {
  // The margins win over the wanted width: in a route 320 wide with right_ at 16, 280 remain, so
  // the box gets 280 and not 288.
  return topRightInside(QMargins(kSideMargin, top_, right_, kBottomMargin), kMaxWidth.choose(look().screen),
                        wantedHeight);
}

void LanguageSelectionOverlay::restyle() {
  const PanelColors& panel = look().panel;
  const DropDownRowMetrics metrics = topBarRowMetrics(panel.secondaryText.value_or(QColor(Qt::black)));
  for (LanguageRow* row : languageRows()) {
    row->setLanguageStyle(metrics, kFlag.choose(look().screen));
  }
  markCurrent();
  setBoxShape(applyOpacity(panel.inputBackground.value_or(AppColorTheme().white), panel.inputOpacity),
              topBarRadius());
}

void LanguageSelectionOverlay::setLanguages(const QList<Locale>& languages) {
  clearRows();
  for (const Locale& language : languages) {
    auto* row = new LanguageRow(language, rows()->parentWidget());
    // The row's handler holds its own copy of the language, as the list passed in may be gone by
    // the time of a click.
    QObject::connect(row, &QAbstractButton::clicked, this, [this, language] { choose(language); });
    rows()->addWidget(row);
  }
  // New rows have no style yet. They get their height here, before placeBox() measures them.
  restyle();
  placeBox();
}

void LanguageSelectionOverlay::markCurrent() {
  markCurrentLanguage(languageRows(), current(), look().panel.accent.value_or(AppColorTheme().accent));
}

Locale LanguageSelectionOverlay::current() const {
  // pageLocale_ becomes null if the scope is destroyed; from then on the session's locale counts.
  return pageLocale_ ? pageLocale_->locale() : app_.session()->state().locale;
}

void LanguageSelectionOverlay::choose(const Locale& locale) {
  // The mark is not moved here: it follows from localeChanged or from the session's state,
  // whichever the constructor connected.
  if (pageLocale_) {
    pageLocale_->setLocale(locale);
    return;
  }
  spawn(app_.session()->updateLanguage(locale));
}
