/*
 * Turns a look into fonts, colours and spacing for the labels that form controls draw themselves.
 * Sizes follow the look's screen class; text and accent colours come from the panel, with the app
 * theme standing in where the panel sets none.
 */
#include "ui/pages/checkout/form/checkout_form_styles.h"

#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>

namespace {

constexpr ScreenClassChoice<int> kGap{.fallback = 12, .terminal = 24};
constexpr int kErrorGap = 6;

void paint(QLabel* label, const TextStyle& style, const QColor& color) {
  label->setFont(style.font());
  // The label's own palette is taken as the base, so its other colours survive the change.
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
}

} // namespace

TextStyle CheckoutFormStyles::textStyle() const {
  const AppTextTheme text;
  return forScreen(text.regular20, text.regular17, look_.screen);
}

QColor CheckoutFormStyles::secondary() const {
  return look_.panel.secondaryText.value_or(AppColorTheme().textPrimary);
}

QColor CheckoutFormStyles::accent() const {
  return look_.panel.accent.value_or(AppColorTheme().accent);
}

int CheckoutFormStyles::gap() const {
  return kGap.choose(look_.screen);
}

void CheckoutFormStyles::applyTitle(QLabel* label) const {
  const AppTextTheme text;
  paint(label, forScreen(text.semibold20, text.semibold17, look_.screen), secondary());
}

void CheckoutFormStyles::applyText(QLabel* label) const {
  paint(label, textStyle(), secondary());
}

// The error colour comes from the app theme alone, whatever the panel's colours. The gap is the
// label's own margin, so it disappears with a hidden label.
void CheckoutFormStyles::applyError(QLabel* label) const {
  const AppTextTheme text;
  paint(label, forScreen(text.regular17, text.regular17, look_.screen), AppColorTheme().error);
  label->setContentsMargins(0, kErrorGap, 0, 0);
}
