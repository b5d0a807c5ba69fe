/*
 * Feeds one button from one of two language sources, chosen once in the constructor: the page's
 * own scope or the session state. Both end in setLocale, which stores the language, sets the label
 * and has rebuild renew the flag. A new look reaches rebuild through setLook, and only when the
 * flag's size or presence changes.
 */
#include "ui/chrome/language_button.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/layout/app_bar_metrics.h"
#include "ui/kit/localization/language_flag.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/modals/language_selection_overlay.h"
#include "ui/theming/icon_glyphs.h"

#include <QLabel>

namespace {}

LanguageButton::LanguageButton(AppContext& app, LocalizationScope* pageLocale, const Look& look,
                               QWidget* parent)
    : ExtendedButton(ExtendedButtonType::secondary, look, parent), app_(app), pageLocale_(pageLocale) {
  setButtonSize(ExtendedButtonSize::medium);
  if (pageLocale) {
    // The signal tells only of later changes, so the scope's present language is taken over first.
    setLocale(pageLocale->locale());
    connect(pageLocale, &LocalizationScope::localeChanged, this, &LanguageButton::setLocale);
  } else {
    bindState(
        this, *app.session(), [](const SessionState& state) { return state.locale; },
        [this](const Locale& locale) { setLocale(locale); });
  }
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Worked out at the click, so the list opens with the metrics of the look the button has then.
    const AppBarMetrics metrics = AppBarMetrics::of(this->look().screen);
    spawn(LanguageSelectionOverlay::show(app_, this->look(), pageLocale_, metrics.overlayTop(), metrics.gap));
  });
}

void LanguageButton::setLook(const Look& look) {
  // The old values must be read before the base class takes the new look, or there would be
  // nothing to compare with.
  const bool phoneBefore = this->look().isPhone();
  const int diameterBefore = AppBarMetrics::of(this->look().screen).flagDiameter;
  ExtendedButton::setLook(look);
  if (look.isPhone() != phoneBefore || AppBarMetrics::of(look.screen).flagDiameter != diameterBefore) {
    rebuild();
  }
}

QString LanguageButton::flagCode() const {
  return look().isPhone() ? QString() : flagCodeOf(locale_);
}

void LanguageButton::setLocale(const Locale& locale) {
  locale_ = locale;
  setLabel(locale.languageCode().toUpper());
  rebuild();
}

void LanguageButton::rebuild() {
  if (look().isPhone()) {
    setTrailingIcon(std::nullopt);
    setLeading(nullptr);
    return;
  }
  setTrailingIcon(IconGlyph::chevronDown);
  const int diameter = AppBarMetrics::of(look().screen).flagDiameter;
  auto* flag = new QLabel(this);
  flag->setPixmap(languageFlag(locale_, diameter, devicePixelRatioF()));
  // The flag sits a little below the middle of its box, level with the label's letters.
  flag->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // With a diameter of 40, for example, the top margin is qRound(9.2), so 9 pixels.
  flag->setContentsMargins(0, qRound(0.23 * diameter), 0, 0);
  setLeading(flag);
}
